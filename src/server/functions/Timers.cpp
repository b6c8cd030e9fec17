// All that a player waits for: the packs in the slots, the token videos and the boosts.

#include "records/rules/PackPrice.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Packs.hpp"
#include "server/player/PlayerState.hpp"
#include "server/player/Wallet.hpp"

namespace Ferrowind::Server
{
namespace
{
/// The game's copy of a timer may be this many milliseconds ahead of ours.
constexpr std::int64_t grace = 3000;
constexpr int tokensPerVideo = 2;

/// Without advertisements, one request stands for all the videos that are left.
enum class Videos
{
    One,
    All
};

// With 3 videos left, One counts 1 and All counts 3. With none left both are refused, so callers
// can add or subtract the result without passing their limit.
int CountVideos(const PlayerState& state, Videos videos, int left)
{
    Require(left > 0, "no_videos_left");
    Require(videos == Videos::One || state.noAdsLeft > 0, "no_ads_not_active");
    return videos == Videos::One ? 1 : left;
}

template <Videos videos>
Json PayForVideos(Call& call)
{
    const RuleProgressionData& rules = *call.rules.progressionRules;
    PlayerState state = PlayerState::Load(call);
    PlayerTokenAdsData& cycle = state.tokenAds;
    // The wait lies between rounds: `endTime` is set below once a round's last video is counted.
    // The grace lets a request in up to 3000 ms early.
    Require(cycle.currentTime + grace >= cycle.endTime, "not_enough_time");
    // A full round starts over before the count is taken. Otherwise nothing would be left and
    // CountVideos would refuse.
    if (cycle.count >= rules.maxAds)
        cycle = {};

    // With `maxAds` at 5 and 3 already counted, All gives 2: the count reaches 5, the wait is set
    // and 4 tokens are paid.
    const int count = CountVideos(state, videos, rules.maxAds - cycle.count);
    cycle.count += count;
    if (cycle.count == rules.maxAds)
        cycle.endTime = rules.adsTime;
    state.Save(call);
    Wallet::Grant(call, CurrencyCode::token, count * tokensPerVideo);
    return {{"ts", cycle}, {"token", count * tokensPerVideo}};
}

// The result points into `state.packs`, so it holds only while that state lives and its slots stay
// in place.
std::vector<PlayerPackData>::iterator ChosenSlot(const Call& call, PlayerState& state)
{
    const int index = call.Arg<int>("Index");
    Require(index >= 0 && index < std::ssize(state.packs), "unknown_pack");
    return state.packs.begin() + index;
}

Json DescribeTimer(const PlayerPackData& pack)
{
    return {{"currentTime", pack.currentTime}, {"endTime", pack.endTime}, {"VideoAds", pack.videoAds}};
}

Json StartUnlockPack(Call& call)
{
    PlayerState state = PlayerState::Load(call);
    PlayerPackData& pack = *ChosenSlot(call, state);
    // The chosen pack is among those looked at, so starting it twice is refused as well. A pack
    // whose time is up still counts until UnlockNowPack removes it.
    Require(std::ranges::none_of(state.packs, &PlayerPackData::unlocking), "already_unlocking");
    pack.unlocking = true;
    state.Save(call);
    return {{"pack", DescribeTimer(pack)}};
}

template <Videos videos>
Json ShortenByVideos(Call& call)
{
    PlayerState state = PlayerState::Load(call);
    PlayerPackData& pack = *ChosenSlot(call, state);
    Require(pack.unlocking, "not_unlocking");
    const int count = CountVideos(state, videos, pack.videoAds);
    pack.videoAds -= count;
    // Capped at the end: with 400 of 1000 passed, two videos of 350 each would make 1100, and 1000
    // is stored.
    pack.currentTime = std::min(pack.currentTime + count * pack.videoAdsTime, pack.endTime);
    state.Save(call);
    return {{"pack", DescribeTimer(pack)}};
}

/// `Price` is what the player was shown. As the price falls with time it may be less by now, but is never more.
Json UnlockTokenPack(Call& call)
{
    PlayerState state = PlayerState::Load(call);
    PlayerPackData& pack = *ChosenSlot(call, state);
    // The price is worked out now and again with the timer 3000 ms further on. If 10 tokens are
    // due now and 9 after the grace, an offer of 12 pays 10, an offer of 9 pays 9, and 8 is
    // refused. Without an offer, the price due now is paid.
    const int due = PackUtil::TokenPrice(pack);
    const int price = std::min(due, call.OptionalArg<int>("Price").value_or(due));
    pack.currentTime += grace;
    Require(price >= PackUtil::TokenPrice(pack), "wrong_price");
    Wallet::Spend(call, CurrencyCode::token, price);
    pack.unlocking = true;
    // Replaces the time that the grace was added to. The pack now passes the check in
    // UnlockNowPack, which hands out the rewards.
    pack.currentTime = pack.endTime;
    state.Save(call);
    return {{"pack", DescribeTimer(pack)}, {"tokens", Wallet::Balance(call, CurrencyCode::token)}};
}

Json UnlockNowPack(Call& call)
{
    PlayerState state = PlayerState::Load(call);
    const auto slot = ChosenSlot(call, state);
    Require(slot->unlocking && PackUtil::TimeLeft(*slot) <= grace, "not_enough_time");
    // The type is read before the erase, which makes `slot` invalid.
    const Json rewards = Packs::Open(call, slot->type);
    state.packs.erase(slot);
    state.Save(call);
    return {{"packs", ToJson(state.packs)}, {"rewards", rewards}};
}

Json UnlockNowAccomp(Call& call)
{
    const auto& cycle = call.rules.progressionRules->accompProgression;
    PlayerState state = PlayerState::Load(call);
    Require(state.accomplishment.current >= state.accomplishment.count, "pack_not_full");
    const Json rewards = Packs::Open(call, state.accomplishment.type);
    // The count goes up first, then wraps: with 4 entries, going from 3 to 4 gives place 0,
    // reported as `lastPack`. The cycle needs at least one entry. Progress beyond `count` is not
    // carried over.
    const std::size_t place = static_cast<std::size_t>(++state.accomplishments) % cycle.size();
    state.accomplishment = {cycle[place]};
    state.Save(call);
    return {{"accomp", state.accomplishment}, {"rewards", rewards}, {"lastPack", place == 0}};
}

/// A boost that still runs is made longer.
EffectData UseBoost(Call& call, std::string_view item, EffectData PlayerEffectData::* boost, std::int64_t length)
{
    Require(call.Text("ItemId") == item, "unknown_item");
    Inventory::Consume(call, item);
    PlayerState state = PlayerState::Load(call);
    EffectData& effect = state.effects.*boost;
    // What is left of the old boost is added to the new length, and the other fields return to
    // their defaults. With `end` 100, `current` 70 and a length of 60, the new `end` is 90.
    effect = {.end = effect.end - effect.current + length};
    state.Save(call);
    return effect;
}

Json UseXpBoost(Call& call)
{
    const std::int64_t length = call.rules.progressionRules->xpBoostSettings.time;
    return {{"boost", UseBoost(call, ProductId::xpBoost, &PlayerEffectData::boost, length)}};
}

Json UseXpBoost4x(Call& call)
{
    const std::int64_t length = call.rules.progressionRules->xpBoostSettings.time;
    return {{"boost4x", UseBoost(call, ProductId::xpBoost4x, &PlayerEffectData::boost4x, length)}};
}

Json UseCardBoost(Call& call)
{
    const std::int64_t length = call.rules.progressionRules->xpCardBoostSettings.time;
    return {{"boostCard", UseBoost(call, ProductId::cardXpBoost, &PlayerEffectData::boostCard, length)}};
}

const RegisterFunctions functions({
    {"videoAdsUpdateToken", PayForVideos<Videos::One>},
    {"videoAllAdsUpdateToken", PayForVideos<Videos::All>},
    {"startUnlockPack", StartUnlockPack},
    {"videoAdsPack", ShortenByVideos<Videos::One>},
    {"videoAllAdsPack", ShortenByVideos<Videos::All>},
    {"unlockTokenPack", UnlockTokenPack},
    {"unlockNowPack", UnlockNowPack},
    {"unlockNowAccomp", UnlockNowAccomp},
    {"useBoostPlayerEffect", UseXpBoost},
    {"use4XBoostPlayerEffect", UseXpBoost4x},
    {"useBoostCardPlayerEffect", UseCardBoost},
});
}
}
