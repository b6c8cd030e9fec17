#include "server/fights/ComputerFights.hpp"

#include "records/rules/CardRules.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/events/Entries.hpp"
#include "server/fights/FightEarnings.hpp"
#include "server/player/Inventory.hpp"

namespace Ferrowind::Server::ComputerFights
{
namespace
{
bool HasFinished(const Json& tutorials, Tutorial tutorial)
{
    return tutorials.is_object() && tutorials.contains(EnumName(tutorial));
}

/// The lowest tier of the card's family that the catalogue lists.
std::shared_ptr<const CardData> FirstListedTier(const GameData& data, std::string_view cardId)
{
    const int number = CardUtil::GetNumber(cardId);
    for (int tier = 0; tier < CardStatisticData::tierCount; ++tier)
    {
        if (auto listed = data.FindCard(CardUtil::MakeId(number, tier)))
        {
            return listed;
        }
    }
    return nullptr;
}
}

MatchTables Tables(const Call& call)
{
    return {call.rules, call.data.cards, call.data.avatars, call.data.products};
}

ComputerOpponent Opponent(Call& call, const AvatarData& avatar, TypeMatch type)
{
    ComputerOpponent opponent{.playerLevel = avatar.content.lv};
    if (type == TypeMatch::PVE)
    {
        const Json tutorials = ParseJson(UserData::Get(call, "tutorials").value_or("{}"));
        opponent.sparringPartner =
            !HasFinished(tutorials, Tutorial::Sparring) || !HasFinished(tutorials, Tutorial::Sparring2);
    }
    if (type == TypeMatch::PVA)
    {
        // The computer stands in for an event's opponent within the event's levels.
        if (const std::optional<EventData> event = Entries::EventOfFight(call, avatar.characterId, type))
        {
            const RuleGameMatchData window = MatchWindow(call.rules, avatar.content.lv);
            opponent.minLevel = event->matchmaking ? window.min : event->start_level;
            opponent.maxLevel = (event->matchmaking ? window.max : event->end_level) + 1;
        }
    }
    return opponent;
}

FightCorner PlayerCorner(Call& call, std::string_view characterId)
{
    // Of the avatar a fight reads its level, body, gender and attributes alone.
    const auto fighter = call.db.One<std::tuple<int, int, int, AvatarAttributeData>>(
        "SELECT lv, json_extract(content, '$.tp'), json_extract(content, '$.gd'), json_extract(content, '$.at') FROM "
        "avatars WHERE id = ? AND account_id = ?",
        characterId, call.account);
    Require(fighter.has_value(), "invalid_avatar");
    FightCorner corner{std::make_shared<AvatarData>(), {}};
    corner.avatar->characterId = characterId;
    std::tie(corner.avatar->content.lv, corner.avatar->content.tp, corner.avatar->content.gd,
             corner.avatar->content.at) = *fighter;
    using Row = std::tuple<int, int, int>;
    std::unordered_map<std::string, Row> held;
    for (auto& [id, xp, level, premium] : call.db.All<std::tuple<std::string, int, int, int>>(
             "SELECT item_id, xp, level, premium FROM cards WHERE account_id = ?", call.account))
    {
        held.emplace(std::move(id), Row{xp, level, premium});
    }
    // A family's progress is kept on its lowest tier that is held.
    const auto family = [&](std::string_view id) {
        const int number = CardUtil::GetNumber(id);
        for (int tier = 0; tier < CardStatisticData::tierCount; ++tier)
        {
            if (const auto row = held.find(CardUtil::MakeId(number, tier)); row != held.end())
            {
                return row->second;
            }
        }
        return Row{};
    };
    for (const std::string& id : Avatars::Hand(call, characterId))
    {
        const auto listed = call.data.FindCard(id);
        const auto own = held.find(id);
        if (!listed || own == held.end())
        {
            continue;
        }
        // As the game reads the card: as held, with the catalogue's faces, at the level of its family.
        const auto card = std::make_shared<CardData>();
        card->itemId = id;
        card->itemInstanceId = Inventory::InstanceId(call, id);
        card->displayName = listed->displayName;
        card->content.id = id;
        card->content.at = listed->content.at;
        card->content.rs = listed->content.rs;
        const auto first = FirstListedTier(call.data, id);
        const auto [xp, level, premium] = own->second;
        const auto [familyXp, familyLevel, familyPremium] = family(id);
        card->content.xp = std::max({xp, familyXp, first ? first->content.xp : 0});
        card->content.lv = std::max({level, familyLevel, first ? first->content.lv : 0});
        card->content.pm = std::max({premium, familyPremium, first ? first->content.pm : 0});
        corner.deck.push_back(card);
    }
    return corner;
}

namespace
{
template <class T>
using Play = std::function<std::optional<T>(const MatchTables& tables)>;

/// Marks a play that failed, with which no played fight's text begins.
constexpr char playFailed = '!';

/// Plays a fight again on a thread of the quick work, so that the core goes on with other calls. `make` reads what the
/// play needs, such as the fighter as the store holds it now, on the core, and only while the play is still to be
/// done. The play gets its own copy of that, and the catalogues of the running server. One at a time for an account.
/// The call runs again with the result once it is known, and by then another fight may have been opened in its
/// place: a result is taken only for the fight, of that avatar and seed, that it was played for.
template <class T>
std::optional<T> PlayAway(Call& call, std::string_view characterId, const FightDice& dice,
                          const std::function<Play<T>()>& make)
{
    const std::string basis = fmt::format("{}/{}\n", characterId, dice.Seed());
    const std::string played = call.AwaitQuick(
        [&]() -> SlowWork {
            return [data = call.server.data, play = make(), basis]() -> std::string {
                try
                {
                    const std::optional<T> result = play({data->rules, data->cards, data->avatars, data->products});
                    return basis + (result ? DumpJson(ToJson(*result)) : std::string());
                }
                catch (const std::exception& error)
                {
                    return basis + playFailed + error.what();
                }
            };
        },
        {{"fights of " + call.account, 1}});
    if (!played.starts_with(basis))
        return std::nullopt;
    const std::string_view text = std::string_view(played).substr(basis.size());
    if (text.starts_with(playFailed))
        throw std::runtime_error(fmt::format("Playing a fight again failed: {}", text.substr(1)));
    return text.empty() ? std::nullopt : std::optional(FromJson<T>(ParseJson(text)));
}
}

std::optional<FightOutcome> Replay(Call& call, const std::string& characterId, TypeMatch type,
                                   const ComputerOpponent& opponent, const FightDice& dice,
                                   const std::vector<PlayedRound>& rounds, bool surrendered)
{
    return PlayAway<FightOutcome>(call, characterId, dice, [&]() -> Play<FightOutcome> {
        return [player = PlayerCorner(call, characterId), type, opponent, dice, rounds, surrendered,
                lastRound = call.rules.gameRules->maxRounds](const MatchTables& tables) {
            ComputerFightStart start{.player = player,
                                     .computer = MakeComputerCorner(tables, dice, opponent),
                                     .type = type,
                                     .lastRound = lastRound};
            return ReplayComputerFight(tables, std::move(start), dice, rounds, surrendered);
        };
    });
}

std::optional<Reached> ReplayUntil(Call& call, const std::string& characterId, TypeMatch type,
                                   const ComputerOpponent& opponent, const FightDice& dice,
                                   const std::vector<PlayedRound>& rounds)
{
    return PlayAway<Reached>(call, characterId, dice, [&]() -> Play<Reached> {
        return [player = PlayerCorner(call, characterId), type, opponent, dice, rounds,
                lastRound = call.rules.gameRules->maxRounds](const MatchTables& tables) -> std::optional<Reached> {
            ComputerFightStart start{.player = player,
                                     .computer = MakeComputerCorner(tables, dice, opponent),
                                     .type = type,
                                     .lastRound = lastRound};
            const std::optional<ComputerFight> fight = PlayReported(tables, std::move(start), dice, rounds, false);
            if (!fight || fight->IsOver() || fight->AwaitsChance())
            {
                return std::nullopt;
            }
            Reached reached{.shown = fight->Outcome().shown};
            for (const CardPtr& card : fight->Hand())
            {
                reached.hand.push_back(card->itemId);
            }
            return reached;
        };
    });
}
}
