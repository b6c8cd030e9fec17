// A fight's life on the server: it is opened in the lobby, counts the cards played, and is settled once.

#include "base/Numbers.hpp"
#include "fight/Pacing.hpp"
#include "fight/opponent/ComputerCorner.hpp"
#include "records/rules/CardRules.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/avatars/Rest.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/events/Entries.hpp"
#include "server/fights/ComputerFights.hpp"
#include "server/fights/FightEarnings.hpp"
#include "server/fights/LessonFights.hpp"
#include "server/fights/OnlineFights.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/PlayerState.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"
#include "server/social/Friendships.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
// An account's latest fight. The row outlives the settlement, for the last card and the video.
const RegisterSchema schema("fights", {R"(
    CREATE TABLE last_fights (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        type INTEGER NOT NULL,
        is_open INTEGER NOT NULL DEFAULT 1,
        cards_played INTEGER NOT NULL DEFAULT 0,
        video_due_to TEXT) STRICT, WITHOUT ROWID)",
                                       // What the server saw of the fight, to hold its report to, and what
                                       // each side of an online fight reported, to hold the other's to.
                                       R"(
    ALTER TABLE last_fights ADD COLUMN opened_at INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE last_fights ADD COLUMN last_card TEXT;
    ALTER TABLE last_fights ADD COLUMN match_id TEXT;
    ALTER TABLE last_fights ADD COLUMN opponent_id TEXT;
    ALTER TABLE last_fights ADD COLUMN result INTEGER;
    ALTER TABLE last_fights ADD COLUMN finish INTEGER;
    ALTER TABLE last_fights ADD COLUMN opponent_result INTEGER;
    ALTER TABLE last_fights ADD COLUMN opponent_finish INTEGER)",
                                       // A fight against the computer: the seed of its chances and whom the
                                       // computer put up, to play the reported fight again.
                                       R"(
    ALTER TABLE last_fights ADD COLUMN seed INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE last_fights ADD COLUMN computer TEXT;
    ALTER TABLE last_fights ADD COLUMN opponent_level INTEGER)",
                                       // What the settlement came to.
                                       R"(
    ALTER TABLE last_fights ADD COLUMN points INTEGER;
    ALTER TABLE last_fights ADD COLUMN advantages INTEGER;
    ALTER TABLE last_fights ADD COLUMN penalties INTEGER)",
                                       // Against the computer, the card of each round that has earned its
                                       // experience, to count it once and to hold the fight's report to it.
                                       R"(
    ALTER TABLE last_fights ADD COLUMN credited TEXT)"});

constexpr int boostedCardFactor = 2;

bool IsOnline(TypeMatch type)
{
    return type == TypeMatch::PVP || type == TypeMatch::PVF || type == TypeMatch::PVA;
}

/// The open fight, as the server saw it.
struct OpenFight
{
    TypeMatch type{};
    int cardsPlayed = 0;
    DateTime openedAt;
    std::optional<std::string> lastCard;
    std::optional<std::string> match;
    std::optional<std::string> opponent;
    std::optional<ResolutionMatch> opponentResult;
    std::optional<StateMatch> opponentFinish;
    std::uint64_t seed = 0;
    std::optional<std::string> computer; ///< Whom the computer put up, as the store keeps it.
    std::optional<int> opponentLevel;    ///< As the server knows it.
    std::optional<std::string> credited;
};

/// The card of each round that has earned its experience, none for a round that earned none.
using CreditedCards = std::vector<std::optional<std::string>>;

CreditedCards ReadCredited(const std::optional<std::string>& text)
{
    return text ? FromJson<CreditedCards>(ParseJson(*text)) : CreditedCards();
}

/// Whether the reported rounds played the cards that earned experience while the fight went on.
bool KeepsCredits(const CreditedCards& credited, const std::vector<PlayedRound>& rounds)
{
    for (std::size_t round = 0; round < credited.size(); ++round)
    {
        if (credited[round] && (round >= rounds.size() || rounds[round].cd != credited[round]))
        {
            return false;
        }
    }
    return true;
}

/// The open fight; nothing when none is open.
std::optional<OpenFight> ReadOpenFight(Call& call)
{
    using Row = std::tuple<TypeMatch, int, DateTime, std::optional<std::string>, std::optional<std::string>,
                           std::optional<std::string>, std::optional<ResolutionMatch>, std::optional<StateMatch>,
                           std::uint64_t, std::optional<std::string>, std::optional<int>, std::optional<std::string>>;
    // A read and an update cost SQLite less than one update that returns the row.
    const std::optional<Row> row = call.db.One<Row>(
        "SELECT type, cards_played, opened_at, last_card, match_id, opponent_id, opponent_result, "
        "opponent_finish, seed, computer, opponent_level, credited FROM last_fights WHERE account_id = ? AND is_open",
        call.account);
    return row ? std::optional(std::make_from_tuple<OpenFight>(*row)) : std::nullopt;
}

/// Closes the open fight; nothing when none is open.
std::optional<OpenFight> CloseFight(Call& call)
{
    std::optional<OpenFight> fight = ReadOpenFight(call);
    if (fight)
        call.db.Run("UPDATE last_fights SET is_open = 0 WHERE account_id = ?", call.account);
    return fight;
}

/// What an online fight came to, as the relay saw it, for the calling account; nothing when it was not that account's
/// fight in that room.
std::optional<FightOutcome> SettleOnline(Call& call, const OpenFight& fight, const std::string& characterId)
{
    const std::shared_ptr<RoomRecord> record = call.server.pairings.Record(*fight.match);
    // A friend is met only through the relay, and is one.
    const bool isMet =
        fight.type != TypeMatch::PVF || (fight.opponent && Friendships::Exists(call.db, call.account, *fight.opponent));
    if (!record || !isMet)
        return std::nullopt;
    return OnlineFights::Settle(call, *fight.match, record, fight.type, characterId);
}

/// What a fight against the computer came to when its reported rounds are played again; nothing when they cannot have
/// been played, or not in the time that the game takes to show them.
std::optional<FightOutcome> ReplayReport(Call& call, const OpenFight& fight, const std::string& characterId,
                                         const FightReport& report)
{
    const auto rounds = [&] {
        return call.OptionalArg<std::vector<PlayedRound>>("Played").value_or(std::vector<PlayedRound>());
    };
    // The cards that earned experience during the fight must be the ones that the report says were played.
    if (const CreditedCards credited = ReadCredited(fight.credited);
        !credited.empty() && !KeepsCredits(credited, rounds()))
    {
        return std::nullopt;
    }
    // Whom the computer put up and what the game reports are read only to play the fight.
    return ComputerFights::Replay(
        call, characterId, fight.type, FightDice(fight.seed), report.end == StateMatch::EndSurrender, fight.openedAt,
        [&] { return ComputerFights::Report{FromJson<ComputerOpponent>(ParseJson(*fight.computer)), rounds()}; });
}

/// A fight that is still open was walked out of.
Json VerifyLastCombat(Call& call)
{
    const std::optional<OpenFight> abandoned = CloseFight(call);
    const std::optional<std::string> avatar = Avatars::CurrentId(call);
    if (!abandoned || !IsRanked(abandoned->type) || !avatar)
        return {{"LostPoints", 0}};

    const FightReport defeat{abandoned->type, ResolutionMatch::Lose, StateMatch::EndDisconnection};
    if (const std::optional<EventData> event = Entries::EventOfFight(call, *avatar, abandoned->type))
        Entries::CountFight(call, *event, defeat, 0);
    Standings::CountFight(call, *avatar, defeat, 0);
    return {{"LostPoints", -Standings::AddScore(call, *avatar, -call.data.rewards.abandonPenalty)}};
}

Json SetLastCombat(Call& call)
{
    const auto type = call.Arg<TypeMatch>("Type");
    Require(Sessions::IsActive(call), "anoter_device_connected");
    Json result = VerifyLastCombat(call);
    call.db.Run("DELETE FROM last_fights WHERE account_id = ?", call.account);
    if (type == TypeMatch::PVT)
    {
        // Lessons are never settled, but they pay once played.
        if (const auto lesson = call.OptionalArg<Tutorial>("Tutorial"))
            result["Seed"] = LessonFights::Open(call, *lesson);
        return result;
    }
    if (!call.data.rewards.kinds.contains(type))
        return result;
    const std::uint64_t seed = call.Draws().Next() & FightDice::mostSeed;
    result["Seed"] = seed;

    // An online fight is the one of the room that the relay filled last for this account. The opponent may have
    // reported already, before this side got round to opening.
    const std::optional<Pairings::Pairing> pairing =
        IsOnline(type) ? call.server.pairings.Take(call.account, call.now) : std::nullopt;
    if (!pairing)
    {
        // Without a seat in the relay the opponent is the computer, whom the server puts up as the game does. A
        // friend is met only in the relay.
        std::optional<ComputerOpponent> computer;
        std::optional<int> level;
        const std::optional<std::string> avatar = Avatars::CurrentId(call);
        if (type != TypeMatch::PVF && avatar)
        {
            computer = ComputerFights::Opponent(call, Avatars::Load(call, *avatar), type);
            level = ComputerLevel(ComputerFights::Tables(call), FightDice(seed), *computer);
        }
        call.db.Run("INSERT INTO last_fights (account_id, type, opened_at, seed, computer, opponent_level) VALUES (?, "
                    "?, ?, ?, ?, ?)",
                    call.account, type, call.now, seed, computer, level);
        return result;
    }
    // The opponent is as strong as the avatar that it plays by the server's records, whatever either game says.
    const std::optional<int> level = call.db.One<int>(
        "SELECT lv FROM avatars WHERE account_id = ? ORDER BY is_current DESC, id LIMIT 1", pairing->opponent);
    call.db.Run(
        "INSERT INTO last_fights (account_id, type, opened_at, match_id, opponent_id, opponent_level) VALUES (?, "
        "?, ?, ?, ?, ?)",
        call.account, type, call.now, pairing->match, pairing->opponent, level);
    return result;
}

int CardXp(Call& call, TypeMatch type, std::optional<int> opponentLevel)
{
    // Both levels are the server's: the avatar's as stored, the opponent's as the server put it up or knows it. An
    // opponent that it does not know counts as of the avatar's level.
    const std::optional<std::string> current = Avatars::CurrentId(call);
    const int local = current ? Avatars::LoadProgress(call, *current).content.lv : 1;
    const int remote = opponentLevel.value_or(local);
    const int gap = remote - local;
    const float factor =
        call.data.rewards.kinds.ValueOr(type) * std::max(RuleUtil::HardOpponentMultiplier(call.rules, gap), 1.0f);
    const int xp = Numbers::Round(static_cast<float>(call.data.rewards.cardXp) * factor);
    return IsRunning(PlayerState::Load(call).effects.boostCard) ? boostedCardFactor * xp : xp;
}

/// Adds a card's experience for one play, and the practice of the next tier.
void CreditCard(Call& call, Inventory::CardProgress& card, const std::string& cardId, TypeMatch type,
                std::optional<int> opponentLevel)
{
    card.xp =
        std::min(card.xp + CardXp(call, type, opponentLevel), call.rules.progressionRules->cardProgression.back().xp);
    // Playing a tier is the practice that unlocks the next.
    if (const int next = CardUtil::GetTier(cardId) + 1; next < CardStatisticData::tierCount)
    {
        ++card.st.Uses(next);
    }
    Inventory::SaveProgress(call, card);
}

/// Against the computer a card earns its experience only as the card of the round in play, once, when the rounds
/// reported before it play again to that round's hand, and after the game could have shown them.
void CreditAgainstComputer(Call& call, Inventory::CardProgress& card, const std::string& cardId)
{
    using Row = std::tuple<TypeMatch, DateTime, std::uint64_t, ComputerOpponent, std::optional<int>,
                           std::optional<std::string>>;
    const std::optional<Row> row = call.db.One<Row>(
        "SELECT type, opened_at, seed, computer, opponent_level, credited FROM last_fights WHERE account_id = ? AND "
        "is_open AND computer IS NOT NULL",
        call.account);
    const std::optional<std::string> avatar = Avatars::CurrentId(call);
    if (!row || !avatar)
    {
        return;
    }
    const auto& [type, openedAt, seed, computer, opponentLevel, creditedText] = *row;
    const auto before = call.OptionalArg<std::vector<PlayedRound>>("Played").value_or(std::vector<PlayedRound>());
    CreditedCards credited = ReadCredited(creditedText);
    const std::size_t round = before.size();
    if (round < credited.size() || round >= static_cast<std::size_t>(call.rules.gameRules->maxRounds) ||
        !KeepsCredits(credited, before))
    {
        return;
    }
    const std::optional<ComputerFights::Reached> reached =
        ComputerFights::ReplayUntil(call, *avatar, type, computer, FightDice(seed), before);
    if (!reached || std::ranges::find(reached->hand, cardId) == reached->hand.end() ||
        call.now - openedAt < call.settings.fights.Shortest(reached->shown))
    {
        return;
    }
    CreditCard(call, card, cardId, type, opponentLevel);
    credited.resize(round + 1);
    credited[round] = cardId;
    call.db.Run("UPDATE last_fights SET credited = ? WHERE account_id = ?", DumpJson(ToJson(credited)), call.account);
}

/// In a room of the relay a card earns its experience as the card that the account played in a round of the room's
/// fight, as the relay's record has it, once a round. False when the open fight is not one of a room.
bool CreditSeated(Call& call, Inventory::CardProgress& card, const std::string& cardId)
{
    using Row = std::tuple<TypeMatch, std::string, std::optional<int>, std::optional<std::string>>;
    const std::optional<Row> row = call.db.One<Row>("SELECT type, match_id, opponent_level, credited FROM last_fights "
                                                    "WHERE account_id = ? AND is_open AND match_id IS NOT NULL",
                                                    call.account);
    if (!row)
    {
        return false;
    }
    const auto& [type, match, opponentLevel, creditedText] = *row;
    const std::shared_ptr<RoomRecord> record = call.server.pairings.Record(match);
    const std::optional<std::string> avatar = Avatars::CurrentId(call);
    const auto played = record && avatar ? OnlineFights::PlayedCards(call, match, record, type, *avatar) : std::nullopt;
    CreditedCards credited = ReadCredited(creditedText);
    for (std::size_t round = 0; played && round < played->size(); ++round)
    {
        if ((*played)[round] == cardId && (round >= credited.size() || !credited[round]))
        {
            CreditCard(call, card, cardId, type, opponentLevel);
            credited.resize(std::max(credited.size(), round + 1));
            credited[round] = cardId;
            call.db.Run("UPDATE last_fights SET credited = ? WHERE account_id = ?", DumpJson(ToJson(credited)),
                        call.account);
            break;
        }
    }
    return true;
}

/// The game calls this for each card that it plays and waits for the card's progress. A refusal ends the player's
/// game, so only a card that the account lacks gets one; a card that earns nothing is answered as it stands.
Json UpdateUsedCard(Call& call)
{
    const std::string cardId = call.Text("ItemId");
    Require(Inventory::HasCard(call, cardId), "card_not_owned");
    Inventory::CardProgress card = Inventory::LoadProgress(call, cardId);
    if (!CreditSeated(call, card, cardId))
    {
        CreditAgainstComputer(call, card, cardId);
    }
    return {{"xp", card.xp}, {"lv", card.lv}, {"pm", card.pm}, {"st", card.st}};
}

FightReport ReadReport(Call& call)
{
    return {.type = call.Arg<TypeMatch>("Type"),
            .result = call.Arg<ResolutionMatch>("Resolution"),
            .end = call.Arg<StateMatch>("Situation"),
            .opponentLevel = call.Arg<int>("Adversary"),
            .premium = call.Arg<PremiumWins>("Premium"),
            .info = call.Arg<FightInfo>("Info")};
}

/// Says whether it gave anything: with the accomplishment complete and every pack slot taken, a win adds nothing.
bool AwardWin(const RuleData& rules, PlayerState& player)
{
    PlayerAccompData& accomplishment = player.accomplishment;
    const bool advances = accomplishment.current < accomplishment.count;
    accomplishment.current = std::min(accomplishment.current + 1, accomplishment.count);

    const std::vector<std::string>& cycle = rules.progressionRules->packProgression;
    const bool hasRoom = std::ssize(player.packs) < rules.progressionRules->maxPacks;
    if (hasRoom)
    {
        const std::size_t place = static_cast<std::size_t>(player.packsWon++) % cycle.size();
        PlayerPackData& pack = player.packs.emplace_back(PlayerPackData{*RuleUtil::FindPack(rules, cycle[place])});
        pack.endTime = pack.openTime;
        pack.lastPack = place + 1 == cycle.size();
    }
    return advances || hasRoom;
}

/// Grants experience, saves the avatar, and says what the game must know of it and of the checks that it earns.
JsonObjectText Reward(Call& call, Avatars::Progress& avatar, int xp, int checks)
{
    AvatarContentData& content = avatar.content;
    JsonObjectText result;
    result.Set("olv", content.lv);
    result.Set("oxpAvatar", Experience::Progress(content));
    result.Set("check", checks);
    result.Set("itemNewLevelReward", Experience::Grant(call, content, xp));
    result.Set("xpAvatar", content.xp);
    result.Set("lv", content.lv);
    result.Set("xr", content.xr);
    result.Set("avatarPack", content.xc.value_or(AvatarPackData()));
    Avatars::SaveProgress(call, avatar);
    return result;
}

FightPay WithEffects(FightPay pay, const std::vector<std::string>& effects)
{
    for (const std::string& text : effects)
    {
        const EventReward effect = EventReward::Parse(text).value();
        pay.token += effect.type == "Token" ? effect.Amount() : 0;
        pay.check += effect.type == "Check" ? effect.Amount() : 0;
        pay.pdd += effect.type == "PDD" ? effect.Amount() : 0;
    }
    return pay;
}

std::string UpdateAfterMatch(Call& call)
{
    FightReport report = ReadReport(call);
    const std::string characterId = call.Text("CharacterId");
    // The kind is the one that was opened. A fight that never was, or a report that cannot be true of it, has no
    // result. Against the computer the fight is what it came to when the server played it again, and between two
    // players what it came to as the relay saw it. Playing the fight is done beside the core, after which the call
    // runs again from its start: it comes before all else.
    const std::optional<OpenFight> opened = ReadOpenFight(call);
    std::optional<FightOutcome> replayed;
    if (opened && opened->computer)
        replayed = ReplayReport(call, *opened, characterId, report);
    else if (opened && opened->match)
        replayed = SettleOnline(call, *opened, characterId);
    Avatars::Progress avatar = Avatars::LoadProgress(call, characterId);
    PlayerState player = PlayerState::Load(call);
    report.type = opened ? opened->type : report.type;
    report.result = replayed ? replayed->result : ResolutionMatch::None;
    report.premium = replayed ? replayed->premium : PremiumWins();
    if (replayed)
    {
        report.end = replayed->end;
        report.opponentLevel = replayed->opponentLevel;
        report.info = {replayed->rounds, replayed->penalties, replayed->advantages};
    }
    // The opponent's level is the server's own; one that it does not know counts as of the avatar's level.
    if (!replayed)
        report.opponentLevel = opened && opened->opponentLevel ? *opened->opponentLevel : avatar.content.lv;

    const FightEarnings earnings(call.data, report);
    const bool isRanked = opened && IsRanked(opened->type);
    const bool counts = isRanked && report.result != ResolutionMatch::None;
    const auto event = counts ? Entries::EventOfFight(call, avatar.characterId, report.type) : std::nullopt;
    const std::vector<std::string> effects = event && earnings.Pays() ? event->effects : std::vector<std::string>();
    const FightBonuses bonuses{.rested = earnings.Pays() && Rest::Spend(call.rules, avatar.content.ef.rest),
                               .boost = IsRunning(player.effects.boost),
                               .boost4x = IsRunning(player.effects.boost4x),
                               .eventDouble = std::ranges::count(effects, "XP:2X") > 0,
                               .eventFifth = std::ranges::count(effects, "XP:20%") > 0};
    FightExperience xp =
        earnings.Experience(avatar.content.lv, Experience::BarWidth(call.rules, avatar.content), bonuses);
    const FightPay pay = WithEffects(earnings.Pay(), effects);

    JsonObjectText result = Reward(call, avatar, xp.Total(), pay.check);
    Wallet::GrantAll(call, pay.token, pay.check, pay.pdd);
    // Left unsaved, the timers that `Load` brought up to now come to the same when they are next loaded.
    if (earnings.IsTrophy() && AwardWin(call.rules, player))
    {
        player.Save(call);
    }
    if (counts)
    {
        Standings::CountFight(call, avatar.characterId, report, earnings.Score(), avatar.content.lv);
    }
    if (event)
    {
        Entries::CountFight(call, *event, report, earnings.Score());
    }
    if (opened)
    {
        // The fight is closed with what it came to, between two players as the server worked it out, and with the
        // video that it earns. An open fight has none of these yet.
        const bool worked = replayed && opened->match;
        const bool videoDue = counts && (report.IsWin() || earnings.Pays());
        call.db.Run("UPDATE last_fights SET is_open = 0, result = ?, finish = ?, points = ?, advantages = ?, "
                    "penalties = ?, video_due_to = ? WHERE account_id = ?",
                    opened->match ? std::optional(report.result) : std::nullopt,
                    worked ? std::optional(report.end) : std::nullopt,
                    worked ? std::optional(replayed->points) : std::nullopt,
                    worked ? std::optional(replayed->advantages) : std::nullopt,
                    worked ? std::optional(replayed->penalties) : std::nullopt,
                    videoDue ? std::optional(avatar.characterId) : std::nullopt, call.account);
    }

    result.SetFields(xp);
    result.Set("pdd", pay.pdd);
    result.Set("token", pay.token);
    result.Set("score", earnings.Score());
    result.Set("sv", isRanked);
    result.Set("avatarEffects", avatar.content.ef);
    result.Set("playerEffects", player.effects);
    result.Set("tokenData", player.tokenAds);
    result.Set("playerPack", player.packs);
    result.Set("playerAccomp", player.accomplishment);
    return result.Text();
}

std::string VideoAdsUpdateAfterMatch(Call& call)
{
    Avatars::Progress avatar = Avatars::LoadProgress(call, call.Text("CharacterId"));
    const int due =
        call.db.Changed("UPDATE last_fights SET video_due_to = NULL WHERE account_id = ? AND video_due_to = ?",
                        call.account, avatar.characterId);
    const RuleProgressionAdsData* reward = RuleUtil::FindVideoReward(call.rules, avatar.content.lv);
    Require(due == 1 && reward, "no_video_reward");
    Wallet::Grant(call, CurrencyCode::check, reward->ck);
    return Reward(call, avatar, reward->xp, reward->ck).Text();
}

const RegisterFunctions functions({
    {"setLastCombat", SetLastCombat},
    {"verifyLastCombat", VerifyLastCombat},
    {.name = "updateUsedCard", .handler = UpdateUsedCard, .runsBeside = true},
    {.name = "updateAfterMatch", .handler = UpdateAfterMatch, .runsBeside = true},
    {"videoAdsUpdateAfterMatch", VideoAdsUpdateAfterMatch},
});
}
}
