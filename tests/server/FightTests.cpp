#include "ServerTest.hpp"
#include "hosting/OnlineFight.hpp"
#include "records/MatchHistoryData.hpp"
#include "records/rules/CardRules.hpp"
#include "server/Context.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/fights/ComputerFights.hpp"
#include "server/fights/FightEarnings.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/PlayerState.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"

namespace Ferrowind::Server
{
namespace
{
class Fights : public ServerTest
{
protected:
    static bool IsOnline(std::string_view type) { return type == "PVP" || type == "PVA"; }

    /// A fight of a kind against people is one that the relay has seated with Bia, and is settled from what the relay
    /// saw in the room; without a seat the opponent would be the computer.
    Json Open(const char* type = "PVP")
    {
        if (IsOnline(type))
            room = online.Seat();
        return ana.Call("setLastCombat", {{"Type", type}, {"Token", Secrets::NewToken()}});
    }

    /// The two games in the room play a fight that ends for Ana as the report says: one played out, or one given up
    /// or lost with the line in the report's round.
    void SayFight(const Json& report)
    {
        const auto result = FromJson<ResolutionMatch>(report["Resolution"]);
        const auto end = FromJson<StateMatch>(report["Situation"]);
        const int rounds = report["Info"]["Round"];
        const int loser = result == ResolutionMatch::Win ? 1 : 0;
        const bool isCut = end == StateMatch::EndSurrender || end == StateMatch::EndDisconnection;
        const auto goesOn = [](const FightOutcome& outcome) { return !IsEndState(outcome.end); };
        std::vector<Testing::SaidPhase> said =
            isCut ? online.Find(goesOn, random, rounds - 1) : online.Find(result, end, random);
        if (end == StateMatch::EndSurrender)
            said.push_back(online.Surrender(loser));
        online.Say(*room, said, roundTime);
        if (end == StateMatch::EndDisconnection)
        {
            server.Skip(roundTime);
            room->Drop(loser, server.Now());
        }
    }

    Json Report(const char* result = "Win", const char* end = "EndPoint", int rounds = 12) const
    {
        return {{"CharacterId", avatar},
                {"Type", "PVP"},
                {"Resolution", result},
                {"Situation", end},
                {"Adversary", 1},
                {"Premium", PremiumWins()},
                {"Info", FightInfo{rounds}},
                {"Token", Secrets::NewToken()}};
    }

    /// Opens a fight and plays cards in it, each in a round of its own in the least time that a round takes.
    void Play(const char* type, int cards, const std::string& last = "9_T0")
    {
        Open(type);
        for (int card = 1; card <= cards; ++card)
        {
            server.Skip(card > 1 ? roundTime : 0s);
            PlayCard(card == cards ? last.c_str() : "9_T0");
        }
    }

    /// Plays the fight that the report tells of: online in the relay's room, or else with a card in each round and
    /// one that finishes for a submission.
    Json Fight(const char* type, const Json& report)
    {
        if (IsOnline(type))
        {
            Open(type);
            SayFight(report);
            return ana.Call("updateAfterMatch", report);
        }
        const bool submits = report["Resolution"] == "Win" && report["Situation"] == "EndFinalized";
        Play(type, report["Info"]["Round"], submits ? submission : "9_T0");
        return ana.Call("updateAfterMatch", report);
    }

    Json PlayCard(const char* id)
    {
        return ana.Call("updateUsedCard",
                        {{"ItemId", id}, {"CardLevel", 7}, {"LocalAvatarLevel", 1}, {"RemoteAvatarLevel", 1}});
    }

    static bool CanSubmit(const CardData& card)
    {
        return std::ranges::any_of(
            card.content.rs, [](const CardResolutionData& row) { return row.ns == Situation::Fim || row.ch != 0; });
    }

    /// A card that the player holds and that can end a fight by submission.
    std::string HeldSubmission()
    {
        const auto card = std::ranges::find_if(data.cards, [&](const CardPtr& card) { return CanSubmit(*card); });
        server.As(ana.id, [&](Call& call) { Inventory::AddCard(call, (*card)->itemId); });
        return (*card)->itemId;
    }

    void SetLevel(int level, int xpShort = 0)
    {
        server.As(ana.id, [&](Call& call) {
            AvatarData stored = Avatars::Load(call, avatar);
            stored.content.xp = RuleUtil::FindAvatarLevel(call.rules, level)->xp - xpShort;
            stored.content.lv = RuleUtil::AvatarLevelAt(call.rules, stored.content.xp);
            Avatars::Save(call, stored);
        });
    }

    int Checks()
    {
        return server.As(ana.id, [](Call& call) { return Wallet::Balance(call, "CK"); });
    }
    int Score()
    {
        return server.As(ana.id, [&](Call& call) { return Standings::Score(call, avatar); });
    }

    const std::string avatar =
        server.As(ana.id, [](Call& call) { return Avatars::Add(call, "a_f_l_2", "Ana").characterId; });
    const GameData& data = *Testing::SharedGameData();
    static constexpr std::chrono::seconds roundTime = Testing::OnlineFight::roundTime;
    const std::string submission = HeldSubmission();
    const std::string biasAvatar =
        server.As(bia.id, [](Call& call) { return Avatars::Add(call, "a_f_l_2", "Bia").characterId; });
    const Testing::OnlineFight online{server, {ana.id, bia.id}};
    std::shared_ptr<RoomRecord> room;
    Random random{7};
};

TEST_F(Fights, AFightPaysOnceAndOnlyWhenItWasOpened)
{
    const int before = Checks();
    EXPECT_EQ(ana.Call("updateAfterMatch", Report())["xpAvatar"], 0);

    const Json report = Report();
    const Json paid = Fight("PVP", report);
    EXPECT_EQ(paid["check"], data.rewards.win.check);
    EXPECT_EQ(paid["xpAvatar"], FromJson<FightExperience>(paid).Total());
    EXPECT_EQ(paid["playerPack"].size(), 1u);
    EXPECT_EQ(paid["playerAccomp"]["current"], 1);
    EXPECT_EQ(ana.Call("updateAfterMatch", report), paid);

    const Json again = ana.Call("updateAfterMatch", Report());
    EXPECT_EQ(again.size(), paid.size());
    for (const char* key : {"xpAvatar", "lv", "playerPack", "playerAccomp", "avatarEffects"})
    {
        EXPECT_EQ(again[key], paid[key]) << key;
    }
    EXPECT_EQ(Checks(), before + data.rewards.win.check);
    EXPECT_EQ(Score(), paid["score"]);
    EXPECT_TRUE(bia.Try("updateAfterMatch", Report()).RefusedFor("invalid_avatar"));
}

TEST_F(Fights, AFightPaysIntoBalancesThatTheAccountLacks)
{
    const auto balance = [&](const char* currency) {
        return server.As(ana.id, [&](Call& call) { return Wallet::Balance(call, currency); });
    };
    server.Db().Run("DELETE FROM balances WHERE account_id = ? AND currency != 'CK'", ana.id);
    const int checks = Checks();
    const Json paid = Fight("PVP", Report());
    EXPECT_EQ(Checks(), checks + paid["check"].get<int>());
    EXPECT_EQ(balance(CurrencyCode::pdd), paid["pdd"]);
    EXPECT_EQ(balance(CurrencyCode::token), paid["token"]);
}

TEST_F(Fights, PayFollowsTheKindThatWasOpenedAndTheWayItEnded)
{
    const std::tuple<const char*, Json, int, int> cases[] = {{"PVP", Report("Win", "EndFinalized", 2), 120, 30},
                                                             {"PVA", Report("Draw"), 80, 10},
                                                             {"PVP", Report("Lose", "EndFinalized"), 50, 2},
                                                             {"PVF", Report(), 0, 0},
                                                             {"PVL", Report(), 0, 0},
                                                             {"PVP", Report("Win", "EndSurrender", 1), 40, 5},
                                                             {"PVP", Report("Win", "EndDisconnection", 1), 40, 5},
                                                             {"PVP", Report("Lose", "EndSurrender"), 0, 0}};
    for (const auto& [type, report, checks, score] : cases)
    {
        const Json result = Fight(type, report);
        EXPECT_EQ(result["check"], checks) << type << report;
        EXPECT_EQ(result["score"], score) << type << report;
    }
}

TEST_F(Fights, BonusesAddTheirSharesAndRestRunsOutAndReturns)
{
    SetLevel(20);
    server.As(ana.id, [](Call& call) {
        PlayerState player = PlayerState::Load(call);
        player.effects.boost.end = 120'000;
        player.effects.boost4x.end = 120'000;
        player.Save(call);
    });
    // The opponent is as strong as the server knows it to be.
    server.As(bia.id, [&](Call& call) {
        AvatarData opponent = Avatars::Load(call, biasAvatar);
        opponent.content.xp = RuleUtil::FindAvatarLevel(call.rules, 22)->xp;
        opponent.content.lv = 22;
        Avatars::Save(call, opponent);
    });
    // Nor are premium wins that the game claims: the player's cards are not premium.
    Json report = Report();
    report["Adversary"] = 1;
    report["Premium"] = PremiumWins{1, 1, 500};
    const auto xp = FromJson<FightExperience>(Fight("PVP", report));
    EXPECT_EQ(ToJson(xp), ToJson(FightExperience{150, 0, 0, 25, 30, 102, 205, 615}));

    server.Skip(61s);
    Json last;
    for (int fight = 1; fight < data.rules.progressionRules->xpRestSettings.max; ++fight)
    {
        last = Fight("PVP", Report());
    }
    EXPECT_EQ(last["xpBoosted"], 0);
    EXPECT_EQ(last["playerPack"].size(), 3u);
    EXPECT_EQ(last["avatarEffects"]["rest"]["adsShow"], true);
    EXPECT_EQ(Fight("PVP", Report())["xpRested"], 0);
    server.Skip(60min);
    EXPECT_EQ(Fight("PVP", Report())["avatarEffects"]["rest"]["count"], 1);
}

TEST_F(Fights, ANewBeltBringsABoostAndTheTopLevelFillsAPack)
{
    SetLevel(6, 1);
    EXPECT_EQ(Fight("PVP", Report())["itemNewLevelReward"], 1);
    EXPECT_EQ(server.As(ana.id, [](Call& call) { return Inventory::Uses(call, "xpboost1"); }), 1);

    SetLevel(30, 10);
    const Json crossing = Fight("PVP", Report());
    EXPECT_EQ(crossing["lv"], 30);
    EXPECT_EQ(crossing["avatarPack"]["current"], FromJson<FightExperience>(crossing).Total() - 10);
    const Json beyond = Fight("PVP", Report());
    EXPECT_EQ(beyond["oxpAvatar"], crossing["avatarPack"]["current"]);
    EXPECT_EQ(beyond["xpAvatar"], crossing["xpAvatar"]);
}

TEST_F(Fights, WalkingOutOfARankedFightCostsScoreOnce)
{
    Fight("PVP", Report("Win", "EndFinalized"));
    Open("PVL");
    EXPECT_EQ(Open("PVE")["LostPoints"], 0);
    EXPECT_EQ(Open()["LostPoints"], 0);
    EXPECT_EQ(Open()["LostPoints"], 20);
    EXPECT_EQ(ana.Call("verifyLastCombat")["LostPoints"], 10);
    EXPECT_EQ(ana.Call("verifyLastCombat")["LostPoints"], 0);
    EXPECT_EQ(Score(), 0);

    TestPlayer sameAccount(server, ana.deviceId);
    sameAccount.Call("disconnectOldDevices", {{"DeviceID", "new"}});
    EXPECT_TRUE(ana.Try("setLastCombat", {{"Type", "PVP"}}).RefusedFor("anoter_device_connected"));
}

// The server keeps tallies parsed, but what the store holds is what counts.
TEST_F(Fights, AFightCountsOnTheTallyAsStoredAfterAChangeFromOutside)
{
    Fight("PVP", Report());
    const int won = Score();
    ASSERT_GT(won, 0);
    server.Db().Run("UPDATE standings SET tally = json_set(tally, '$.score', 500)");
    Fight("PVP", Report());
    EXPECT_EQ(Score(), 500 + won);
}

// The same holds for the avatar's effects.
TEST_F(Fights, AFightSpendsTheRestAsStoredAfterAChangeFromOutside)
{
    const Json first = Fight("PVP", Report());
    ASSERT_GT(first["avatarEffects"]["rest"]["count"], 0);
    server.Db().Run("UPDATE avatars SET ef = json_set(ef, '$.rest.count', 0)");
    const Json second = Fight("PVP", Report());
    EXPECT_EQ(second["avatarEffects"]["rest"]["count"], 0);
}

TEST_F(Fights, APlayedCardEarnsForItsFamilyAndPractisesForTheNextTier)
{
    EXPECT_EQ(PlayCard("9_T0")["xp"], 0) << "no fight is open";
    EXPECT_TRUE(ana.Try("updateUsedCard", {{"ItemId", "9_T1"}}).Refusal());

    // Ana plays the family's first tier, which counts for the family and as practice of the next tier.
    const Testing::OnlineFight::Pick pick = [](const CardList& hand, int) -> std::optional<std::string> {
        if (CardUtil::Find(hand, "9_T0"))
            return "9_T0";
        return hand.empty() ? std::nullopt : std::optional(hand.front()->itemId);
    };
    const auto playsIt = [](const FightOutcome& outcome) { return outcome.cards == std::vector<std::string>{"9_T0"}; };
    Open();
    online.Say(*room, online.Find(playsIt, random, 1, pick), roundTime);
    server.As(ana.id, [](Call& call) { Inventory::AddCard(call, "9_T1"); });
    const Json played{{"xp", 10}, {"lv", 1}, {"pm", 0}, {"st", CardStatisticData{.t1 = 1}}};
    EXPECT_EQ(PlayCard("9_T0"), played);
    EXPECT_EQ(PlayCard("9_T1"), played) << "the same family, not played";
}

// A card earns only as the card that the account played in a round of the room's fight, as the relay saw it, once a
// round, once the rounds before it could be shown, and while the fight is open.
TEST_F(Fights, ACardEarnsOnlyAsPlayedInTheRoomOnceARound)
{
    const auto anasCards = [](const std::vector<Testing::SaidPhase>& said) {
        std::vector<std::string> cards;
        for (const Testing::SaidPhase& phase : said)
        {
            const std::optional<std::string> card = FromJson<MatchManagerModel>(ParseJson(phase.content)).cd;
            if (phase.seat == 0 && phase.state == StateMatch::StartRound && card)
                cards.push_back(*card);
        }
        return cards;
    };
    const auto gain = [&](const std::string& card) {
        const int before = server.As(ana.id, [&](Call& call) { return Inventory::LoadProgress(call, card).xp; });
        return PlayCard(card.c_str())["xp"].get<int>() - before;
    };
    const std::vector<std::string> deck = server.As(ana.id, [&](Call& call) {
        std::vector<std::string> ids;
        for (const CardPtr& card : ComputerFights::PlayerCorner(call, avatar).deck)
            ids.push_back(card->itemId);
        return ids;
    });
    const std::vector<Testing::SaidPhase> fight = online.Find(ResolutionMatch::Win, StateMatch::EndPoint, random);
    const std::vector<std::string> played = anasCards(fight);
    ASSERT_GE(played.size(), 2u);
    const auto unplayed =
        std::ranges::find_if(deck, [&](const std::string& id) { return !std::ranges::count(played, id); });
    ASSERT_NE(unplayed, deck.end());

    Open();
    EXPECT_EQ(gain(played[0]), 0) << "before the fight begins";
    online.Say(*room, fight, 0s);
    for (const std::string& card : played)
        EXPECT_EQ(gain(card), 0) << "played faster than the rounds can be shown";
    ana.Call("updateAfterMatch", Report());
    EXPECT_EQ(gain(played[0]), 0) << "after a fight that settled for nothing";

    Open();
    online.Say(*room, fight, roundTime);
    EXPECT_EQ(gain(*unplayed), 0) << "a card that was not played";
    for (const std::string& card : played)
        EXPECT_GT(gain(card), 0) << card;
    for (const std::string& card : played)
        EXPECT_EQ(gain(card), 0) << "an upload repeated";
    ana.Call("updateAfterMatch", Report());
    EXPECT_EQ(gain(played[0]), 0) << "after the settlement";
}

// A card's experience counts the levels that the server knows, whatever the game says of them.
TEST_F(Fights, ACardEarnsByTheLevelsOfTheFightThatWasPlayed)
{
    const Testing::OnlineFight::Pick pick = [](const CardList& hand, int) -> std::optional<std::string> {
        if (CardUtil::Find(hand, "9_T0"))
            return "9_T0";
        return hand.empty() ? std::nullopt : std::optional(hand.front()->itemId);
    };
    const auto playsIt = [](const FightOutcome& outcome) { return outcome.cards == std::vector<std::string>{"9_T0"}; };
    const std::vector<Testing::SaidPhase> fight = online.Find(playsIt, random, 1, pick);
    int xp = 0;
    const auto earned = [&](const char* type, int local, int remote) {
        room = online.Seat(std::string_view(type) == "PVF");
        ana.Call("setLastCombat", {{"Type", type}});
        online.Say(*room, fight, roundTime);
        const int now =
            ana.Call("updateUsedCard",
                     {{"ItemId", "9_T0"}, {"CardLevel", 7}, {"LocalAvatarLevel", local}, {"RemoteAvatarLevel", remote}})
                .at("xp")
                .get<int>();
        return now - std::exchange(xp, now);
    };
    // At the top level nobody whom the avatar can meet is stronger, but a friend at the bottom is weaker.
    SetLevel(30);
    const int strongest = server.As(ana.id, [](Call& call) { return MatchWindow(call.rules, 30).max; });
    const int alike = earned("PVP", 30, strongest);
    EXPECT_GT(alike, 0);
    EXPECT_EQ(earned("PVP", 1, 30), alike) << "an avatar of another level";
    const int friendAlike = earned("PVF", 30, 30);
    EXPECT_GT(friendAlike, 0);
    EXPECT_EQ(earned("PVF", 1, 30), friendAlike) << "a friend of the avatar's level";
}

// Claims of an online fight that the relay's record of the room does not bear out, each with the time that the rounds
// that were said take.
TEST_F(Fights, AReportThatCannotBeTruePaysNothing)
{
    const auto goesOn = [](const FightOutcome& outcome) { return !IsEndState(outcome.end); };
    const auto said = [&](std::vector<Testing::SaidPhase> phases, std::chrono::milliseconds roundTime) {
        return [this, phases, roundTime] { online.Say(*room, phases, roundTime); };
    };
    const std::tuple<const char*, std::function<void()>, Json> cases[] = {
        {"nothing was said", [] {}, Report("Win", "EndSurrender", 3)},
        {"only the lobby", said(online.Play(random, 0), roundTime), Report("Win", "EndDisconnection", 1)},
        {"a fight that goes on", said(online.Find(goesOn, random, 6), roundTime), Report("Win", "EndPoint", 12)},
        {"a win in less than its rounds' time",
         said(online.Find(ResolutionMatch::Win, StateMatch::EndFinalized, random), 1s),
         Report("Win", "EndFinalized", 3)}};
    const int checks = Checks();
    for (const auto& [claim, fight, report] : cases)
    {
        Open();
        fight();
        const Json result = ana.Call("updateAfterMatch", report);
        EXPECT_EQ(result["check"], 0) << claim;
        EXPECT_EQ(result["xpAvatar"], 0) << claim;
        EXPECT_EQ(result["playerPack"].size(), 0u) << claim;
    }
    EXPECT_EQ(Checks(), checks);
    EXPECT_EQ(Score(), 0);

    EXPECT_EQ(Fight("PVP", Report("Win", "EndFinalized", 3))["check"], data.rewards.win.check);
}

// One whom the relay seats is as strong as the server knows it to be, whatever the game claims.
TEST_F(Fights, AnOpponentIsNoStrongerThanTheServerKnowsIt)
{
    SetLevel(5);
    Json report = Report();
    report["Adversary"] = 30;
    EXPECT_EQ(Fight("PVP", report)["xpHard"], 0);
}

// As a script would: open and claim a win, again and again, of every paying kind.
TEST_F(Fights, ManyQuickClaimsOfWinsMoveNothing)
{
    const int checks = Checks();
    const char* kinds[] = {"PVP", "PVA", "PVE", "PVF"};
    for (int claim = 0; claim < 150; ++claim)
    {
        Open(kinds[claim % 4]);
        ana.Call("updateAfterMatch", Report("Win", claim % 2 ? "EndFinalized" : "EndPoint"));
    }
    const AvatarData after = server.As(ana.id, [&](Call& call) { return Avatars::Load(call, avatar); });
    EXPECT_EQ(after.content.lv, 1);
    EXPECT_EQ(after.content.xp, 0);
    EXPECT_EQ(Checks(), checks);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(server.As(ana.id, [](Call& call) { return PlayerState::Load(call).packs.empty(); }));
}

// A settlement reads and writes only the figures that a fight changes, and must leave the rest of the avatar whole.
TEST_F(Fights, ASettlementKeepsAllElseThatTheAvatarHas)
{
    const auto stored = [&] { return server.As(ana.id, [&](Call& call) { return Avatars::Load(call, avatar); }); };
    server.As(ana.id, [&](Call& call) {
        AvatarData dressed = Avatars::Load(call, avatar);
        dressed.content.em = {"emote1", "emote2"};
        dressed.content.dn = "Ana Lucia";
        dressed.content.seen = {"event1"};
        Avatars::Save(call, dressed);
    });
    const AvatarData before = stored();
    server.Skip(10min);

    const Json paid = Fight("PVP", Report());
    const AvatarData after = stored();
    Json changed = ToJson(after.content), kept = ToJson(before.content);
    for (const char* key : {"xp", "lv", "xc", "xr", "ef"})
    {
        changed.erase(key);
        kept.erase(key);
    }
    EXPECT_EQ(changed, kept);
    EXPECT_EQ(after.characterName, before.characterName);
    EXPECT_EQ(after.content.xp, paid["xpAvatar"]);
    EXPECT_EQ(after.content.lv, paid["lv"]);
    EXPECT_EQ(ToJson(after.content.ef), paid["avatarEffects"]);
    EXPECT_EQ(after.content.ef.rest.count, before.content.ef.rest.count - 1);
}

// Such a win changes nothing of the player's own, and is not written; the timers must run on all the same.
TEST_F(Fights, AWinThatAddsNothingLeavesThePacksWaitingAsTheyWere)
{
    const RuleData& rules = data.rules;
    server.As(ana.id, [&](Call& call) {
        PlayerState player = PlayerState::Load(call);
        player.accomplishment.current = player.accomplishment.count;
        while (std::ssize(player.packs) < rules.progressionRules->maxPacks)
        {
            PlayerPackData& pack = player.packs.emplace_back(PlayerPackData{*RuleUtil::FindPack(rules, "gold")});
            pack.endTime = pack.openTime;
        }
        player.Save(call);
    });
    ana.Call("startUnlockPack", {{"Index", 0}});
    server.Skip(1h);

    const DateTime fought = server.Now();
    const Json won = Fight("PVP", Report());
    const auto unlocking = std::chrono::milliseconds(1h + (server.Now() - fought)).count();
    EXPECT_EQ(std::ssize(won["playerPack"]), rules.progressionRules->maxPacks);
    EXPECT_EQ(won["playerPack"][0]["currentTime"], unlocking);
    server.Skip(1h);
    const PlayerState later = server.As(ana.id, [](Call& call) { return PlayerState::Load(call); });
    EXPECT_EQ(later.packs.at(0).currentTime, unlocking + 3'600'000);
    EXPECT_EQ(later.accomplishment.current, later.accomplishment.count);
}

TEST_F(Fights, TheVideoPaysOnceForEachRankedFight)
{
    const auto watch = [&] { return ana.Try("videoAdsUpdateAfterMatch", {{"CharacterId", avatar}}); };
    Fight("PVE", Report());
    EXPECT_TRUE(watch().Refusal());

    const int xp = Fight("PVP", Report("Lose"))["xpAvatar"];
    const int checks = Checks();
    EXPECT_EQ(watch().Get<int>("xpAvatar"), xp + 50);
    EXPECT_TRUE(watch().Refusal());
    EXPECT_EQ(Checks(), checks + 50);
}

TEST_F(Fights, HistoryIsOwnBoundedAndNewestFirst)
{
    const Json ask = {{"CharacterId", avatar}};
    EXPECT_EQ(ana.Call("getMatchHistory", ask)["MatchHistory"], "");
    for (int save = 0; save < 50; ++save)
    {
        const MatchHistoryData record{.oLvl = save / 2};
        ana.Call("saveMatchHistory", {{"CharacterId", avatar}, {"MatchHistory", DumpJson(record)}});
    }
    const auto history =
        FromJson<std::vector<MatchHistoryData>>(ParseJson(JsonText(ana.Call("getMatchHistory", ask)["MatchHistory"])));
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front().oLvl, 24);
    EXPECT_EQ(history.back().oLvl, 5);
    EXPECT_TRUE(bia.Try("getMatchHistory", ask).Refusal());
    EXPECT_FALSE(ana.Try("saveMatchHistory", {{"CharacterId", avatar}, {"MatchHistory", "[1"}}).Ok());
}
}
}
