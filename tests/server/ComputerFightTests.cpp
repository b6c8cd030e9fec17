#include "ServerTest.hpp"
#include "fight/Pacing.hpp"
#include "records/rules/CardRules.hpp"
#include "server/Context.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/fights/ComputerFights.hpp"
#include "server/fights/FightEarnings.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"

namespace Ferrowind::Server
{
namespace
{
/// Fights against the computer, which the server plays again from what the game reports.
class ComputerFightsTest : public ServerTest
{
protected:
    struct Played
    {
        std::vector<PlayedRound> rounds;
        FightOutcome outcome;
    };

    FightDice Open(const char* type)
    {
        const Json opened = ana.Call("setLastCombat", {{"Type", type}});
        return FightDice(opened["Seed"].get<std::uint64_t>());
    }

    /// The fight that was opened, as the game begins it.
    ComputerFight Begin(Call& call, TypeMatch kind, const FightDice& dice) const
    {
        const MatchTables tables = ComputerFights::Tables(call);
        const ComputerOpponent opponent = ComputerFights::Opponent(call, Avatars::Load(call, avatar), kind);
        return {tables,
                {.player = ComputerFights::PlayerCorner(call, avatar),
                 .computer = MakeComputerCorner(tables, dice, opponent),
                 .type = kind,
                 .lastRound = call.rules.gameRules->maxRounds},
                dice};
    }

    /// Plays the fight that was opened as a player would, picking by lot, and keeps what the game would report. One who
    /// goes for the finish plays a card that can finish whenever there is one, and wins every chance that it can.
    Played PlayOut(const char* type, const FightDice& dice, std::uint64_t style, bool goesForTheFinish = false)
    {
        const auto kind = ParseEnum<TypeMatch>(type).value();
        return server.As(ana.id, [&](Call& call) {
            ComputerFight fight = Begin(call, kind, dice);
            Random hand(style);
            Played played;
            while (!fight.IsOver())
            {
                const auto finisher = std::ranges::find_if(fight.Hand(), [](const CardPtr& card) {
                    return std::ranges::any_of(card->content.rs,
                                               [](const CardResolutionData& row) { return row.ns == Situation::Fim; });
                });
                const bool finishes = goesForTheFinish && finisher != fight.Hand().end();
                PlayedRound round{(finishes ? *finisher : hand.Pick(fight.Hand()))->itemId};
                EXPECT_TRUE(fight.Play(round.cd));
                if (fight.AwaitsChance())
                {
                    round.cv = goesForTheFinish ? 1.0f : hand.Value();
                    EXPECT_TRUE(fight.Chance(*round.cv));
                }
                played.rounds.push_back(round);
            }
            played.outcome = fight.Outcome();
            return played;
        });
    }

    /// What the game sends at the end; it claims a win by submission whatever was played.
    Json Report(const char* type, const std::vector<PlayedRound>& rounds, const char* result = "Win",
                const char* end = "EndFinalized") const
    {
        return {{"CharacterId", avatar},
                {"Type", type},
                {"Resolution", result},
                {"Situation", end},
                {"Adversary", 30},
                {"Premium", PremiumWins{12, 12, 12}},
                {"Info", FightInfo{12, 0, 12}},
                {"Played", rounds}};
    }

    std::chrono::milliseconds TimeOf(const FightOutcome& outcome) const
    {
        return server.setup.settings.fights.Shortest(outcome.shown);
    }

    /// The player's first hand in the fight that was opened.
    CardList FirstHand(const char* type, const FightDice& dice)
    {
        const auto kind = ParseEnum<TypeMatch>(type).value();
        return server.As(ana.id, [&](Call& call) { return Begin(call, kind, dice).Hand(); });
    }

    int CardXpOf(const std::string& id)
    {
        return server.As(ana.id, [&](Call& call) { return Inventory::LoadProgress(call, id).xp; });
    }

    /// The game's upload of the card that it plays after these rounds.
    int Upload(const std::string& id, const std::vector<PlayedRound>& before)
    {
        return ana.Call("updateUsedCard", {{"ItemId", id}, {"RemoteAvatarLevel", 30}, {"Played", before}})["xp"];
    }

    int Checks()
    {
        return server.As(ana.id, [](Call& call) { return Wallet::Balance(call, "CK"); });
    }
    int Xp()
    {
        return server.As(ana.id, [&](Call& call) { return Avatars::Load(call, avatar).content.xp; });
    }
    int Score()
    {
        return server.As(ana.id, [&](Call& call) { return Standings::Score(call, avatar); });
    }

    const std::string avatar =
        server.As(ana.id, [](Call& call) { return Avatars::Add(call, "a_f_l_2", "Ana").characterId; });
    const GameData& data = *Testing::SharedGameData();
};

// Whatever the game claims, a fight that was played pays what it came to when the server played it again.
TEST_F(ComputerFightsTest, APlayedFightPaysWhatItCameToAndNotWhatWasClaimed)
{
    std::set<ResolutionMatch> results;
    for (std::uint64_t fight = 1; fight <= 12 && results.size() < 2; ++fight)
    {
        for (const char* type : {"PVP", "PVE", "PVA"})
        {
            const FightDice dice = Open(type);
            const Played played = PlayOut(type, dice, fight);
            server.Skip(TimeOf(played.outcome));
            const int checks = Checks();
            const Json paid = ana.Call("updateAfterMatch", Report(type, played.rounds));

            const FightReport settled{.type = ParseEnum<TypeMatch>(type).value(),
                                      .result = played.outcome.result,
                                      .end = played.outcome.end,
                                      .opponentLevel = played.outcome.opponentLevel,
                                      .premium = played.outcome.premium,
                                      .info = {played.outcome.rounds}};
            const FightEarnings earnings(data, settled);
            EXPECT_EQ(paid["check"], earnings.Pay().check) << type << " " << fight;
            EXPECT_EQ(paid["score"], earnings.Score()) << type << " " << fight;
            EXPECT_EQ(Checks(), checks + earnings.Pay().check);
            EXPECT_GT(paid["xpNormal"].get<int>(), 0);
            results.insert(played.outcome.result);
        }
    }
    EXPECT_GE(results.size(), 2u);
}

// The claims with which a modified game took levels, ranks and money, each made in the time that the fight it tells
// of would take, or faster.
TEST_F(ComputerFightsTest, AFightThatWasNotPlayedPaysNothing)
{
    const CardList deck =
        server.As(ana.id, [&](Call& call) { return ComputerFights::PlayerCorner(call, avatar).deck; });
    const auto unheld =
        std::ranges::find_if(data.cards, [&](const CardPtr& card) { return !CardUtil::Find(deck, card->itemId); });
    ASSERT_NE(unheld, data.cards.end());

    using Rounds = std::vector<PlayedRound>;
    // Each makes the claim out of a fight that was played, or says that this fight does not lend itself to it.
    using Claim = std::function<std::optional<Rounds>(Rounds)>;
    const auto nothing = [](const Rounds&) { return std::optional(Rounds()); };
    const auto firstRound = [](Rounds rounds) {
        rounds.resize(1);
        return std::optional(rounds);
    };
    const auto asPlayed = [](Rounds rounds) { return std::optional(rounds); };
    const std::tuple<const char*, Claim, const char*, const char*, bool> cases[] = {
        {"a submission in round 1 with nothing played", nothing, "Win", "EndFinalized", false},
        {"a submission in round 1", firstRound, "Win", "EndFinalized", false},
        {"the opponent's surrender", firstRound, "Win", "EndSurrender", false},
        {"the opponent's lost line", nothing, "Win", "EndDisconnection", false},
        {"a card that was not in the hand",
         [&](Rounds rounds) {
             rounds.front().cd = (*unheld)->itemId;
             return std::optional(rounds);
         },
         "Win", "EndPoint", false},
        {"rounds after the end",
         [](Rounds rounds) {
             rounds.push_back(rounds.back());
             return std::optional(rounds);
         },
         "Win", "EndPoint", false},
        {"a chance beyond reach",
         [](Rounds rounds) {
             const auto chance =
                 std::ranges::find_if(rounds, [](const PlayedRound& round) { return round.cv.has_value(); });
             if (chance == rounds.end())
                 return std::optional<Rounds>();
             chance->cv = 1.5f;
             return std::optional(rounds);
         },
         "Win", "EndFinalized", false},
        {"a chance that did not open",
         [](Rounds rounds) {
             rounds.front().cv = rounds.front().cv ? std::nullopt : std::optional(1.0f);
             return std::optional(rounds);
         },
         "Win", "EndFinalized", false},
        {"the fight played, faster than it can be shown", asPlayed, "Win", "EndPoint", true},
    };
    // As an attacker would, each claim also counts a card that can finish, one that the account holds.
    const auto finishes = std::ranges::find_if(data.cards, [](const CardPtr& card) {
        return std::ranges::any_of(card->content.rs,
                                   [](const CardResolutionData& row) { return row.ns == Situation::Fim; });
    });
    server.As(ana.id, [&](Call& call) { Inventory::AddCard(call, (*finishes)->itemId); });
    const int checks = Checks();
    const int xp = Xp();
    for (const auto& [claim, make, result, end, quick] : cases)
    {
        for (const char* type : {"PVP", "PVE", "PVA"})
        {
            std::optional<Rounds> rounds;
            FightOutcome outcome;
            for (std::uint64_t style = 1; !rounds && style < 40; ++style)
            {
                const Played played = PlayOut(type, Open(type), style);
                rounds = make(played.rounds);
                outcome = played.outcome;
            }
            ASSERT_TRUE(rounds) << claim;
            ana.Call("updateUsedCard", {{"ItemId", (*finishes)->itemId}, {"RemoteAvatarLevel", 1}});
            server.Skip(quick ? TimeOf(outcome) - 1s : TimeOf(outcome));
            const Json paid = ana.Call("updateAfterMatch", Report(type, *rounds, result, end));
            EXPECT_EQ(paid["check"], 0) << claim << " " << type;
            EXPECT_EQ(paid["xpAvatar"], xp) << claim << " " << type;
            EXPECT_TRUE(ana.Try("videoAdsUpdateAfterMatch", {{"CharacterId", avatar}}).RefusedFor("no_video_reward"))
                << claim << " " << type;
        }
    }
    EXPECT_EQ(Checks(), checks);
    EXPECT_EQ(Xp(), xp);
    EXPECT_EQ(Score(), 0);
}

TEST_F(ComputerFightsTest, TwoSparringFightsReachLevelTwoAgainstTheServersOwnOpponent)
{
    Json paid;
    for (std::uint64_t fight = 1; fight <= 2; ++fight)
    {
        const FightDice dice = Open("PVE");
        const Played played = PlayOut("PVE", dice, fight);
        server.Skip(TimeOf(played.outcome));
        paid = ana.Call("updateAfterMatch", Report("PVE", played.rounds, "Lose", "EndPoint"));
        // The gentle partner of the first sparring is of the player's level, whatever the game says of it.
        EXPECT_EQ(played.outcome.opponentLevel, 1);
        EXPECT_EQ(paid["xpHard"], 0);
    }
    EXPECT_GE(paid["lv"].get<int>(), 2);
}

// A surrender is the player's own, and loses; it replays as far as it went.
TEST_F(ComputerFightsTest, GivingUpLosesWhereverItHappens)
{
    const FightDice dice = Open("PVP");
    const Played played = PlayOut("PVP", dice, 3);
    ASSERT_GT(played.rounds.size(), 1u);
    std::vector<PlayedRound> begun(played.rounds.begin(), played.rounds.begin() + 1);
    server.Skip(TimeOf(played.outcome));
    const Json paid = ana.Call("updateAfterMatch", Report("PVP", begun, "Win", "EndSurrender"));
    EXPECT_EQ(paid["check"], 0);
    EXPECT_EQ(paid["score"], 0);
    EXPECT_EQ(Score(), 0);
}

// The server plays a reported fight again beside the core, and the core then runs the call with what it came to. A
// fight that was opened in the meantime is not the one that was played, and earns nothing from it.
TEST_F(ComputerFightsTest, AFightOpenedWhileTheLastIsPlayedAgainIsNotPaidForIt)
{
    const std::unique_ptr<Database> reader = server.Db().OpenReader();
    std::deque<std::function<void()>> held;
    server.Requests().SetQuickWorker([&](QuickWork work, std::function<void(std::string)> done) {
        // Played as soon as it is handed over, as a thread of the quick work would, and answered later.
        held.emplace_back([done = std::move(done), result = work(*reader)] { done(result); });
        return true;
    });
    Played won;
    for (std::uint64_t style = 1; won.outcome.result != ResolutionMatch::Win; ++style)
    {
        ASSERT_LT(style, 50u);
        won = PlayOut("PVE", Open("PVE"), style);
    }
    server.Skip(TimeOf(won.outcome));
    std::optional<BackendReply> reply;
    ana.backend.Call({"updateAfterMatch", Report("PVE", won.rounds)}, [&](BackendReply paid) { reply = paid; });
    ana.transport->Poll();
    ASSERT_EQ(held.size(), 1u);

    Open("PVE");
    server.Skip(TimeOf(won.outcome));
    std::exchange(held, {}).front()();
    ana.PollUntil([&] { return reply.has_value(); });
    EXPECT_EQ(reply->result["check"], 0);
    EXPECT_EQ(reply->result["xpNormal"], 0);
    server.Requests().SetQuickWorker({});
}

// The time that the game takes to show a fight's rounds, the last included, and never less: a quick submission still
// takes the countdown, and each of its rounds with its clash and its chance.
TEST_F(ComputerFightsTest, AFightPaysOnlyOnceTheGameCouldHaveShownEveryRound)
{
    const auto settleAfter = [&](bool quick, std::chrono::milliseconds early) {
        for (std::uint64_t style = 1; style < 200; ++style)
        {
            const Played played = PlayOut("PVE", Open("PVE"), style, quick);
            if (quick && (played.outcome.end != StateMatch::EndFinalized || played.outcome.rounds > 3))
                continue;
            const auto shortest = TimeOf(played.outcome);
            EXPECT_GT(shortest, Pacing::Greeting() + played.outcome.rounds * 1s);
            server.Skip(shortest - early);
            return ana.Call("updateAfterMatch", Report("PVE", played.rounds))["xpNormal"].get<int>();
        }
        ADD_FAILURE() << "no quick submission";
        return 0;
    };
    for (const bool quick : {true, false})
    {
        EXPECT_EQ(settleAfter(quick, 1ms), 0) << quick;
        EXPECT_GT(settleAfter(quick, 0ms), 0) << quick;
    }
}

// A card earns its experience as the card of the round in play, once, when the rounds before it play again and have
// had their time, and never after the fight.
TEST_F(ComputerFightsTest, ACardEarnsOnlyWhenTheFightShowsItPlayed)
{
    const FightDice dice = Open("PVE");
    const CardList hand = FirstHand("PVE", dice);
    const CardList deck =
        server.As(ana.id, [&](Call& call) { return ComputerFights::PlayerCorner(call, avatar).deck; });
    const auto unplayable =
        std::ranges::find_if(deck, [&](const CardPtr& card) { return !CardUtil::Find(hand, card->itemId); });
    ASSERT_NE(unplayable, deck.end());
    const std::string first = hand.front()->itemId;
    const int start = CardXpOf(first);

    EXPECT_EQ(Upload(first, {}), start) << "before the fight could have begun";
    server.Skip(Pacing::Greeting());
    EXPECT_EQ(Upload((*unplayable)->itemId, {}), CardXpOf((*unplayable)->itemId)) << "a card not in the hand";
    const int once = Upload(first, {});
    EXPECT_GT(once, start);
    EXPECT_EQ(CardXpOf(first), once);
    EXPECT_EQ(Upload(first, {}), once) << "an upload repeated";

    // The next round's card counts only after the rounds that the game says came before it, and only when those
    // played the card that earned.
    server.Skip(1h);
    ASSERT_NE(hand.back()->itemId, first);
    EXPECT_EQ(Upload(first, {{hand.back()->itemId}}), once) << "a round 1 told otherwise";

    // Settled for nothing, the fight grants nothing more.
    ana.Call("updateAfterMatch", Report("PVE", {{(*unplayable)->itemId}}));
    EXPECT_EQ(Upload(first, {}), once);
    EXPECT_EQ(Upload(first, {{first}}), once);
}
}
}
