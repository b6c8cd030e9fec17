/*
 * Keeps the record of the running fight and exchanges it with the server. Opening a fight comes
 * first, and the seed in the reply becomes the fight's dice. `RecordRound` then copies each
 * resolved round from both entities into separate lists: one for counting wins, one that is sent
 * as the rounds played, and one for the match history. `UpdateCardInMatch` reports a card during
 * the fight, and `UpdateAfterMatch` or `CallOffCR` reports how it ended. `Clear` empties the
 * record, and `MatchManager` calls it before each new fight.
 */
#include "game/match/MatchManagerProgression.hpp"

#include "game/avatar/AvatarUtil.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "records/FightReport.hpp"
#include "texts/common.hpp"
#include "texts/match.hpp"

namespace Ferrowind
{
namespace
{
// Compared with the server's refusal text, so it has to stay letter for letter what the server
// sends.
constexpr const char* otherDeviceRefusal = "anoter_device_connected";

// The entity must exist. The reference is good until the next fight starts, when the clients are
// cleared.
const MatchManagerEntity& Side(bool local)
{
    return *MatchManager::Instance()->Entity(local);
}

const AvatarData& Fighter(bool local)
{
    return *Side(local).model.at;
}

std::string_view TypeName()
{
    return EnumName(MatchManager::Instance()->Type());
}

MatchHistoryRoundInfo RoundInfo(const MatchSide& side, const MatchSide& other)
{
    // Throws when the side has no result, so a round can be recorded only after it has been
    // resolved.
    const MatchManagerModel& result = side.clashResult.value();
    // A round without clash data is stored with -1 in these fields. They do not line up by name
    // below: `clash.cb` fills `cp`, while `clash.ls` fills `cb`.
    const auto clash = side.clashData.value_or(MatchManagerClashModel{.cb = -1, .ls = -1, .ef = -1, .fp = -1});
    MatchHistoryRoundInfo info{.rd = static_cast<int>(side.types.size()),
                               .xp = -1,
                               .pm = -1,
                               .cp = clash.cb,
                               .fcp = clash.fp,
                               .cb = clash.ls,
                               .ef = clash.ef,
                               .sr = result.sr,
                               .sc = result.pt,
                               .ad = result.av,
                               .pn = result.pn,
                               .ec = result.ec,
                               .sn = result.sn,
                               .ps = result.ps,
                               .rr = result.rr};
    if (side.card)
    {
        info.id = side.card->itemId;
        info.lv = side.card->content.lv;
        info.xp = side.card->content.xp;
        info.pm = side.card->content.pm;
    }
    // With a card on one side only, both values are computed here from that card and the two
    // avatars, replacing what was taken from the clash data.
    if (side.card && !other.card)
    {
        info.cp = ClashUtil::CardAndBuild(*side.card, side.model.at, other.model.at, true);
        info.fcp = info.cp;
    }
    return info;
}

PremiumWins CountPremiumWins(const std::vector<MatchManagerProgressionModel>& rounds, const std::string& characterId)
{
    PremiumWins wins;
    for (const MatchManagerProgressionModel& round : rounds)
    {
        // The list holds the rounds of both fighters, hence the test on the character. Three such
        // wins with `sr` 0, 1 and 2 give `All` 3, `X1` 1 and `X2` 1: a value above 1 counts in the
        // total alone.
        if (round.characterId == characterId && round.card && round.card->content.pm == 1 && round.model->wn)
        {
            ++wins.All;
            wins.X1 += round.model->sr == 0 ? 1 : 0;
            wins.X2 += round.model->sr == 1 ? 1 : 0;
        }
    }
    return wins;
}

Routine TellLostPoints(int points)
{
    // Zero shows nothing and returns at once. Otherwise the caller is held until the player closes
    // the message, and exactly 1 takes the singular text.
    if (points != 0)
    {
        const Future<> closed;
        ShowModal<PopupMessage1Modal>()->Setup(Texts::match::lost_points_last_match_title_token(),
                                               (points == 1
                                                    ? Texts::match::lost_points_last_match_message_one_token
                                                    : Texts::match::lost_points_last_match_message_token)(points),
                                               closed.Resolver());
        co_await Future(closed);
    }
}

/// Registers a fight with the server. False when the player gave up trying.
Task<bool> OpenFight(Json arguments)
{
    const BackendReply reply = co_await ServerCall("setLastCombat", std::move(arguments))
                                   .Expect(otherDeviceRefusal)
                                   .RetrySilently("SetLastCombat")
                                   .OrRetry(Texts::match::fail_setup_match_token);
    // Another device has taken over the account, which no retry can mend, so this refusal is
    // singled out from other failures.
    if (reply.RefusedFor(otherDeviceRefusal))
    {
        co_await Popups::Fatal(Texts::common::error_token(), Texts::common::new_device_connected_token());
    }
    co_await TellLostPoints(reply.Get<int>("LostPoints"));
    if (reply.Ok())
    {
        // The seed travels as a signed number and is cast back to the same 64 bits: -1 becomes
        // 18446744073709551615. After a failure the old dice stay in place.
        MatchManager::Instance()->SetDice(FightDice(static_cast<std::uint64_t>(reply.Get<std::int64_t>("Seed"))));
    }
    co_return reply.Ok();
}

// Tests the reply to `updateUsedCard`: all four entries have to be found in it.
bool HoldsCardProgress(const Json& result)
{
    return JsonFind<int>(result, "xp") && JsonFind<int>(result, "lv") && JsonFind<int>(result, "pm") &&
           JsonFind<CardStatisticData>(result, "st");
}
}

// Leaves the two after-match results as they are; `UpdateAfterMatch` resets those itself.
void MatchManagerProgression::Clear()
{
    progression.clear();
    playedRounds.clear();
    ClearMatchHistory();
    for (int* total :
         {&localPoints, &localAdvantages, &localPenalties, &remotePoints, &remoteAdvantages, &remotePenalties})
    {
        *total = 0;
    }
}

void MatchManagerProgression::ClearMatchHistory()
{
    // Going back to an empty `oId` is what makes the next `RecordRound` fill in both fighters
    // again.
    matchHistory = {.oLvl = -1};
}

// Replaces the whole history, including its lists of rounds, so it must run before the first round
// is added. Levels and attributes are those the fighters have at that moment.
void MatchManagerProgression::StartMatchHistory()
{
    const AvatarContentData& player = Fighter(true).content;
    const AvatarContentData& opponent = Fighter(false).content;
    matchHistory = {.pAId = Fighter(true).characterId,
                    .pLvl = player.lv,
                    .pst = player.at.st,
                    .ptc = player.at.tc,
                    .pfl = player.at.fl,
                    .pen = player.at.en,
                    .prs = player.at.rs,
                    .ptp = player.tp,
                    .oName = Side(false).model.nickName,
                    .oId = Side(false).model.userId,
                    .oAId = Fighter(false).characterId,
                    .oAName = AvatarUtil::AvatarName(Fighter(false)),
                    .oLvl = opponent.lv,
                    .oCountry = Side(false).model.ct,
                    .ost = opponent.at.st,
                    .otc = opponent.at.tc,
                    .ofl = opponent.at.fl,
                    .oen = opponent.at.en,
                    .ors = opponent.at.rs,
                    .otp = opponent.tp,
                    .dt = FormatDate(FromEpochMs(Time::UnixMs()), "dd/MM/yyyy")};
}

void MatchManagerProgression::RecordRound()
{
    // The history is started on first use, when both sides and their avatars must be present.
    if (matchHistory.oId.empty())
    {
        StartMatchHistory();
    }
    // Updated on each call, even when the round is already stored, so that the history ends with
    // the latest situation.
    matchHistory.st = Side(true).model.st;
    const std::size_t played = Side(true).types.size();
    // Makes repeated calls harmless. With 3 rounds played and 2 stored the third is added; a
    // second call finds 3 and 3 and leaves. Before the first round both are 0, and just the
    // fighters are filled in.
    if (matchHistory.pRoundInfo.size() == played)
    {
        return;
    }
    for (const bool local : {true, false})
    {
        const MatchSide& side = Side(local);
        // The card is cloned so that the record does not share it with the side, whose card
        // changes as the fight goes on.
        progression.push_back({Fighter(local).characterId, static_cast<int>(played),
                               side.card ? CardUtil::Clone(*side.card) : nullptr, side.clashResult, side.clashData});
        if (local)
        {
            // Without a chance in this round, `cv` is left out instead of being passed on as if it
            // had been chosen now.
            const bool hadChance = MatchManager::Instance()->ChanceRound() == MatchManager::Instance()->Round();
            // Holds the local side's choices alone, one entry for each round, in the order in
            // which they were played.
            playedRounds.push_back({side.model.cd, hadChance ? std::optional(side.model.cv) : std::nullopt});
        }
        (local ? matchHistory.pRoundInfo : matchHistory.oRoundInfo).push_back(RoundInfo(side, Side(!local)));
    }
}

Routine MatchManagerProgression::VerifyLastCombatCR()
{
    const BackendReply reply = co_await ServerCall("verifyLastCombat")
                                   .RetrySilently("VerifyLastCombat")
                                   .OrQuit(Texts::match::fail_verify_last_match_token);
    // Tells the player what the previous fight cost before the start-up goes on.
    co_await TellLostPoints(reply.Get<int>("LostPoints"));
}

Task<bool> MatchManagerProgression::SetLastCombatCR()
{
    // The type is read from the manager, so the match must have been started before this is
    // called.
    co_return co_await OpenFight({{"Type", TypeName()}});
}

Task<bool> MatchManagerProgression::OpenLessonCR(Tutorial lesson)
{
    // Names the type itself instead of asking the manager, so a lesson can be opened before its
    // match starts. The dice survive the reset that follows.
    co_return co_await OpenFight({{"Type", EnumName(TypeMatch::PVT)}, {"Tutorial", EnumName(lesson)}});
}

Task<bool> MatchManagerProgression::UpdateCardInMatch(std::string uniqueToken, CardPtr card)
{
    const TypeMatch type = MatchManager::Instance()->Type();
    // A round without a card, and the `PVT` and `PVL` fights, have nothing to report: they succeed
    // without a call.
    if (!card || type == TypeMatch::PVT || type == TypeMatch::PVL)
    {
        co_return true;
    }
    // Works on a clone, so that the card in play is not touched.
    const CardData used = CardUtil::GetInfoCard(*CardUtil::Clone(*card));
    // Must be built before `RecordRound` stores the current round: in round 3, `Played` holds two
    // entries.
    const Json arguments = {{"Type", TypeName()},
                            {"ItemId", used.itemId},
                            {"ItemInstanceId", used.itemInstanceId},
                            {"Token", uniqueToken},
                            {"CardLevel", used.content.lv},
                            {"CharacterId", Fighter(true).characterId},
                            {"LocalAvatarLevel", Fighter(true).content.lv},
                            {"RemoteAvatarLevel", Fighter(false).content.lv},
                            {"LocalAvatarSKP", Fighter(true).content.at.Sum()},
                            {"RemoteAvatarSKP", Fighter(false).content.at.Sum()},
                            {"OnlyVerify", false},
                            {"Macs", DumpJson(HttpUtil::GetMacAddress())},
                            // The rounds before this one, by which the server plays the fight up to this card.
                            {"Played", playedRounds}};
    const BackendReply reply = co_await ServerCall("updateUsedCard", arguments)
                                   .Check(HoldsCardProgress)
                                   .Apply(std::bind_front(LocalPlayer::ApplyCardUse, used.displayName));
    // A refusal by the server ends in a fatal message, while other failures only return false to
    // the caller.
    if (reply.Refusal())
    {
        co_await Popups::Fatal(Texts::common::error_token(), Texts::match::fail_cheating_token());
    }
    co_return reply.Ok();
}

Json MatchManagerProgression::Report() const
{
    const MatchManagerModel& player = Side(true).model;
    // Reads both entities, so it has to be called while the opponent is still there. Penalties and
    // advantages are those of the local side.
    return {{"Country", MatchUtil::Country(true)},
            {"DisplayName", LocalPlayer::DisplayName()},
            {"CharacterId", player.at->characterId},
            {"CharacterName", AvatarUtil::AvatarName(*player.at)},
            {"Type", TypeName()},
            {"Resolution", EnumName(player.rs)},
            {"Situation", EnumName(player.st)},
            {"Premium", CountPremiumWins(progression, player.at->characterId)},
            {"Adversary", Fighter(false).content.lv},
            {"Info", FightInfo{MatchManager::Instance()->Round(), localPenalties, localAdvantages}},
            {"Played", playedRounds}};
}

Routine MatchManagerProgression::UpdateAfterMatch()
{
    const MatchManagerModel& player = Side(true).model;
    Analytics::Report(fmt::format("Completed{}Match", TypeName()), {{"avatarId", player.at->characterId},
                                                                    {"avatarName", AvatarUtil::AvatarName(*player.at)},
                                                                    {"Resolution", EnumName(player.rs)},
                                                                    {"Situation", EnumName(player.st)},
                                                                    {"Penalties", localPenalties}});
    // Has to be set before `UpdateMatchHistory` sends the history, which otherwise lacks the
    // resolution.
    matchHistory.rs = player.rs;
    // Both are emptied before the call, so that nobody reads the last fight's rewards while this
    // one is being settled.
    afterMatchResult = nullptr;
    afterMatchAdsResult = nullptr;
    const BackendReply reply = co_await ServerCall("updateAfterMatch", Report())
                                   .RetrySilently("UpdateAfterMatch")
                                   .OrQuit(Texts::match::fail_update_after_match_token)
                                   .Apply(LocalPlayer::ApplySettlement);
    afterMatchResult = reply.result;
}

Routine MatchManagerProgression::CallOffCR()
{
    Json report = Report();
    // Overwrites the resolution that the entity holds, so that the server gets the fight as one
    // without a result. The reply is not applied to the player either.
    report["Resolution"] = EnumName(ResolutionMatch::None);
    co_await ServerCall("updateAfterMatch", std::move(report))
        .RetrySilently("UpdateAfterMatch")
        .OrRetry(Texts::match::fail_update_after_match_token);
}

Routine MatchManagerProgression::UpdateMatchHistory()
{
    // The history travels as JSON text inside the JSON arguments, which is why `GetMatchHistory`
    // parses its entry a second time.
    const Json arguments = {{"CharacterId", Fighter(true).characterId}, {"MatchHistory", DumpJson(matchHistory)}};
    co_await ServerCall("saveMatchHistory", arguments).OrRetry(Texts::match::fail_update_old_combat_after_match_token);
}

Task<bool> MatchManagerProgression::UpdateVideoAdsAfterMatch(std::string uniqueToken)
{
    const Json arguments = {{"CharacterId", Fighter(true).characterId}, {"Token", uniqueToken}};
    const BackendReply reply = co_await ServerCall("videoAdsUpdateAfterMatch", arguments)
                                   .OrRetry(Texts::match::fail_update_after_match_token)
                                   .Apply(LocalPlayer::ApplyReward);
    // A failed call leaves a null value, so the result never shows a reward that was not granted.
    afterMatchAdsResult = reply.Ok() ? reply.result : Json();
    co_return reply.Ok();
}

Task<std::vector<MatchHistoryData>> MatchManagerProgression::GetMatchHistory(std::string characterId)
{
    // Shared with the check below, which holds its own reference and fills the list while the call
    // is still being awaited.
    const auto fights = std::make_shared<std::vector<MatchHistoryData>>();
    co_await ServerCall("getMatchHistory", {{"CharacterId", characterId}})
        .OrRetry(Texts::match::fail_get_old_combat_after_match_token)
        .Check([fights](const Json& result) {
            // An empty text is not valid JSON, so it is turned into a null value instead of being
            // parsed.
            const auto text = JsonGet<std::string>(result, "MatchHistory");
            *fights = FromJson<std::vector<MatchHistoryData>>(text.empty() ? Json() : ParseJson(text));
            return true;
        });
    // Stays empty when no reply has reached the check.
    co_return std::move(*fights);
}
}
