#include "ServerTest.hpp"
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

    /// Plays the fight that was opened as a player would, picking by lot, and keeps what the game would report.
    Played PlayOut(const char* type, const FightDice& dice, std::uint64_t style)
    {
        const auto kind = ParseEnum<TypeMatch>(type).value();
        return server.As(ana.id, [&](Call& call) {
            const MatchTables tables = ComputerFights::Tables(call);
            const ComputerOpponent opponent = ComputerFights::Opponent(call, Avatars::Load(call, avatar), kind);
            ComputerFight fight(tables,
                                {.player = ComputerFights::PlayerCorner(call, avatar),
                                 .computer = MakeComputerCorner(tables, dice, opponent),
                                 .type = kind,
                                 .lastRound = call.rules.gameRules->maxRounds},
                                dice);
            Random hand(style);
            Played played;
            while (!fight.IsOver())
            {
                PlayedRound round{hand.Pick(fight.Hand())->itemId};
                EXPECT_TRUE(fight.Play(round.cd));
                if (fight.AwaitsChance())
                {
                    round.cv = hand.Value();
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
        return outcome.rounds * std::chrono::seconds(server.setup.settings.fights.shortestRoundSeconds);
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
}
}
