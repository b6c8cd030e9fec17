/*
 * Compares the fight history and its round-by-round analysis with the records behind them. One
 * test plays a real fight with a bot and keeps its record as the expected values; the others build
 * records by hand and save them on the server before the screen is opened. The analysis is read
 * page by page, one page a round, with running totals kept alongside. Pages have to come to rest
 * before they are read.
 */
#include "SocialScreenTest.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/combat/cards/CardUI.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "support/FightBot.hpp"

namespace Ferrowind::Testing
{
namespace
{
class History : public SocialScreenTest
{
protected:
    // The pause lets the page change finish before anything is read. The test of quick presses
    // taps the buttons directly to go without it.
    void NextPage()
    {
        Tap("Next");
        game->Wait(0.6);
    }

    // Gives an empty string when the place holds no card, which is how a page without a played
    // card is recognised.
    static std::string ShownCard(std::string_view place)
    {
        const Ref<CardUI> card = At({place})->GetComponentInChildren<CardUI>();
        return card ? card->GetCardData()->itemId : "";
    }
};

TEST_F(History, ReplaysAPlayedFightUpToItsSurrender)
{
    MatchManager& match = *MatchManager::Instance();
    match.PVEMatch(TypeMatch::PVE);
    // The bot stops at round 6, which leaves five finished rounds and a sixth to surrender in.
    const Ref<FightBot> bot = FightBot::Start(6);
    Await("five rounds", [&] { return bot->HasStopped(); });
    match.LocalEntity()->EndSurrender();
    Await("the settlement", [&] { return bot->IsDone(); });
    // Copied by value, so the expected numbers stay the same whatever later happens to the match's
    // progression.
    const MatchHistoryData played = match.GetProgression().matchHistory;
    ASSERT_EQ(played.pRoundInfo.size(), 5u);

    Tap("Settings");
    Tap("HistoryTab");
    Settle();
    EXPECT_FALSE(game->Find("OpponentProfile"));
    Tap("Analysis");
    Settle();

    int points = 0;
    float spent = 0;
    // NextPage also runs after the fifth turn, so the loop ends on the page of round 6.
    for (int turn = 0; turn < 5; ++turn, NextPage())
    {
        const MatchHistoryRoundInfo& own = played.pRoundInfo[turn];
        const MatchHistoryRoundInfo& other = played.oRoundInfo[turn];
        EXPECT_EQ(ShownCard("playerCardContent"), own.id);
        EXPECT_EQ(ShownCard("opponentCardContent"), other.id);
        EXPECT_EQ(TextAt({"playerBuild", "initialCPText"}), CardUtil::GetBase1000CardBuild(own.cp));
        if (own.rr == ResolutionMatch::Win || own.rr == ResolutionMatch::Lose)
            EXPECT_EQ(TextAt({"opponentBuild", "finalCPText"}), CardUtil::GetBase1000CardBuild(other.fcp));
        // The score is compared before the round's points are added, the spending below after it.
        // With sc 2 and ec 3 in the first round, page one shows a score of 0 but a spending of 3;
        // the 2 appears on page two.
        EXPECT_EQ(TextAt({"matchAnalyticsUI", "opponentScore", "scoreText"}), std::to_string(points));
        points += other.sc;
        spent += own.ec;
        EXPECT_EQ(TextAt({"playerPointText"}), fmt::format("{:.0f}", spent));
        Inspect(fmt::format("analysis-round-{}", turn + 1));
    }

    EXPECT_TRUE(game->Shows("Round 6"));
    EXPECT_TRUE(At({"finalResultPlayer"})->IsActive());
    EXPECT_FALSE(At({"finalResultOpponent"})->IsActive());
    EXPECT_EQ(ShownCard("playerCardContent"), "");
    Inspect("analysis-surrender");

    // No points come from the surrendered round, so the closing page must still show the sum of
    // the five.
    NextPage();
    EXPECT_TRUE(game->Shows("End of the fight") && game->Shows("Defeat"));
    EXPECT_EQ(TextAt({"matchAnalyticsUI", "opponentScore", "scoreText"}), std::to_string(points));
    Inspect("analysis-end");
    Tap("Attributes");
    Settle();
    Inspect("analysis-attributes");
}

TEST_F(History, ASkippedRoundShowsItsPenaltyAndKeepsItsPlaceOnTheGraph)
{
    MatchHistoryData fight = Fight(AddPlayer("Bia", {"Tigresa"}, false), StateMatch::EndPoint, ResolutionMatch::Win);
    // The player skips rounds one and two, the opponent round three. By the third page the
    // player's penalties are 1 + 1 = 2 and the spending is 0 + 0 + 7 = 7, the values read at the
    // end.
    fight.pRoundInfo = {{.pn = 1}, {.pn = 1}, {.id = "9_T0", .cp = 0.2f, .ec = 7}};
    fight.oRoundInfo = {{.id = "9_T0", .cp = 0.2f, .fcp = 0.2f, .ec = 4}, {.id = "gone", .ad = 1}, {.pn = 1}};
    Run(Save(fight));
    Open(Screen::OldCombatScreen);
    Tap("Analysis");
    Settle();
    EXPECT_TRUE(game->Shows("No card was played"));
    EXPECT_EQ(TextAt({"playerBuild", "initialCPText"}), "-");
    // The record holds an fcp of 0.2, but a round that the player skipped shows no final value.
    EXPECT_EQ(TextAt({"opponentBuild", "finalCPText"}), "-");
    Inspect("analysis-skipped");

    NextPage();
    // The player's message has a second line and the opponent's has not: round two carries a
    // penalty for the player only, while the opponent's card is merely unknown.
    EXPECT_THAT(TextAt({"playerCardContent", "messageText"}), testing::HasSubstr("\n"));
    EXPECT_THAT(TextAt({"opponentCardContent", "messageText"}), testing::Not(testing::HasSubstr("\n")));

    // Presses in quick succession leave the last page alone on the screen.
    for (const char* button : {"Next", "Previous", "Next"})
        game->Tap(button);
    Settle();
    // From round two the presses lead to three, two and three again. One child means that the
    // pages passed on the way were removed and not piled up.
    EXPECT_EQ(At({"playerCardContent"})->ChildCount(), 1);
    EXPECT_EQ(TextAt({"playerPointText"}), "7");
    EXPECT_EQ(TextAt({"matchAnalyticsUI", "playerScore", "penaltyText"}), "2");
}

TEST_F(History, ASingleFightReadsAsAListWithItsColumns)
{
    Run(Save(Fight(AddPlayer("Bia", {"Tigresa"}, false), StateMatch::EndPoint, ResolutionMatch::Win)));
    Open(Screen::OldCombatScreen);
    Inspect("history-one");

    const Rect row = At({"oldCombatCardContainer"})->Child(0)->GetComponent<Widget>()->WorldRect();
    const Rect heads = At({"columnHeads"})->GetComponent<Widget>()->WorldRect();
    EXPECT_GE(heads.min.y, row.max.y) << "the column names stand over the row";
    EXPECT_NEAR(row.Width(), heads.Width(), 40) << "the row fills the width";
}

TEST_F(History, LeadsToAnOpponentsProfileAndBack)
{
    Open(Screen::OldCombatScreen);
    EXPECT_TRUE(game->Shows("No fights here yet"));
    EXPECT_FALSE(At({"columnHeads"})->IsActive());
    Tap("Close");
    Settle();
    Inspect("history-empty");

    const Other bia = AddPlayer("Bia", {"Tigresa"}, false);
    MatchHistoryData withGoneAvatar = Fight(bia, StateMatch::EndPoint, ResolutionMatch::Draw);
    withGoneAvatar.oAId = "../gone";
    // Neither the avatar ID nor the country leads to anything. The row must still appear, without
    // a flag, and its profile must end in a message.
    withGoneAvatar.oCountry = "../Belts/1";
    MatchHistoryData won = Fight(bia, StateMatch::EndFinalized, ResolutionMatch::Win);
    won.pRoundInfo = won.oRoundInfo = {{}};
    for (const auto& fight : {withGoneAvatar, Fight(bia, StateMatch::EndSurrender, ResolutionMatch::Lose), won})
        Run(Save(fight));
    // Leaving for home first makes the history open anew, with the fights just saved.
    Open(Screen::HomeScreen);
    Open(Screen::OldCombatScreen);
    Inspect("history");

    // The newest fight comes first: row 0 is the win, saved last, and row 2 the draw, saved first.
    const auto rows = At({"oldCombatCardContainer"})->Children();
    ASSERT_EQ(rows.size(), 3u);
    // The result mark stands on the winner's side, so a win marks the player and a loss the
    // opponent.
    EXPECT_TRUE(rows[0]->Find("player")->Find("result")->IsActive());
    EXPECT_TRUE(rows[1]->Find("opponent")->Find("result")->IsActive());
    EXPECT_FALSE(rows[1]->Find("Analysis")->IsActive());
    EXPECT_FALSE(rows[2]->Find("opponent")->Find("flag")->IsActive());

    // Every row has a button of this name, so it is tapped by position to reach the right row.
    game->Tap(Vec2(rows[2]->Find("OpponentProfile")->Position()));
    AwaitText("couldn't open this profile");
    Tap("Close");
    Settle();
    game->Tap(Vec2(rows[0]->Find("OpponentProfile")->Position()));
    AwaitText("ID: " + bia.id);
    Tap("Back");
    AwaitText("01/02/2026");
}
}
}
