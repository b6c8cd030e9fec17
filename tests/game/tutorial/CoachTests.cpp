// The coach inside fights, followed by a player who does only what is shown.

#include "fight/replay/ComputerFight.hpp"
#include "game/combat/CombatController.hpp"
#include "game/combat/CombatModel.hpp"
#include "game/combat/Fight.hpp"
#include "game/combat/cards/CardPenaltyUI.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/combat/hud/CombatChanceUI.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "records/rules/CardRules.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/Pupil.hpp"
#include "support/Sight.hpp"
#include "texts/clash.hpp"
#include "texts/common.hpp"
#include "texts/ftue.hpp"

namespace Ferrowind::Testing
{
namespace
{
using namespace Fight;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// True from the moment the next scene starts loading. The fight's screen can still be read then,
// which the checks after a lesson rely on.
bool IsLeaving()
{
    return RouteManager::Instance()->IsLoading();
}

// Needs a fight on screen, as does IsFreeTurn.
bool HasEnded()
{
    return FightPlayer::Screen()->GetComponent<CombatController>()->HasEnded();
}

/// No dialog follows at once, and a card can be played.
bool IsFreeTurn()
{
    // The order of the two conditions counts: the first card is asked only once the hand has been
    // fully shown.
    const CombatHandLocalUI& hand = *FightPlayer::Screen()->combatHandLocalUI;
    return hand.ShowingComplete() && hand.Cards().front()->CanSelect();
}

class Coaching : public GameTest
{
protected:
    /// A pupil who also checks how each dialog lies on the screen.
    Pupil MakePupil(const std::string& pictureSuffix = {})
    {
        Pupil pupil(*game);
        // The suffix is captured by value because the handler goes on living in the returned
        // pupil, after the parameter is gone.
        pupil.onDialog = [this, pictureSuffix](const std::string& name) {
            // Lets the dialog come to rest, so that neither the picture nor the placement checks
            // catch it in motion.
            game->Wait(0.4);
            Inspect(name + pictureSuffix);
            EXPECT_THAT(PlacementFaults(), testing::IsEmpty()) << name;
            EXPECT_THAT(HandFaults(), testing::IsEmpty()) << name;
        };
        return pupil;
    }

    // Starts a lesson or the first fight and returns once the combat scene is up. Tests that want
    // the dialogs of a tutorial the veteran has already finished call Clear on the TutorialManager
    // before this.
    void EnterTutorial(Tutorial tutorial)
    {
        const auto [situation, position] = LessonStart(tutorial);
        // Has to come before PVTMatch, so that the match is set up from the lesson's own situation
        // and position.
        TutorialManager::Instance()->SetEnviroments({.situation = situation, .position = position});
        Match().PVTMatch(tutorial, Tutorial::None);
        FightPlayer(*game).Enter({true});
        AwaitScene("CombatScene");
    }
};

// What one lesson must look like when it is over: the round it stops in, how many dialogs were
// seen, and the name of the last one.
struct LessonCase
{
    Tutorial lesson;
    int lastRound;
    std::size_t dialogs;
    const char* lastDialog;
    // True if the player's last clash ends in the situation Fim. Left out, it demands the
    // opposite, not merely nothing.
    bool endsBySubmission = false;
};

class Lessons : public Coaching, public testing::WithParamInterface<LessonCase>
{
};
}

TEST_P(Lessons, PlayFromTheFirstDialogToTheOneThatClosesThem)
{
    const LessonCase& lesson = GetParam();
    // Six seeds for each lesson, alternating between a wide English window and a narrow Portuguese
    // one, because text length and window shape both move the dialogs.
    for (int run = 0; run < 6; ++run)
    {
        const bool isEnglish = run % 2 == 0;
        const std::string language = isEnglish ? "en_US" : "pt_BR";
        // Lessons do not share seeds, as the run stays far below 100. A lesson with enum value 3
        // uses 300 to 305.
        const std::uint64_t seed = 100 * static_cast<int>(lesson.lesson) + run;
        SCOPED_TRACE(fmt::format("{}, seed {}", language, seed));
        StartAsVeteran({.seed = seed, .size = {isEnglish ? 1280 : 960, 720}, .language = language});
        EnterTutorial(lesson.lesson);
        // The first two runs, one in each language, get pictures with the language in the name;
        // the later runs use the bare dialog name.
        Pupil pupil = MakePupil(run < 2 ? "-" + language : "");
        bool sawChance = false;
        pupil.FollowUntil([&] {
            // Asked at each check while the pupil plays and never reset, so even a brief
            // appearance of the chance display is remembered. It comes before the return, so the
            // last check counts too.
            sawChance |= FightPlayer::Screen()->combatChanceUI->GetObject().IsActiveInHierarchy();
            return IsLeaving();
        });
        EXPECT_EQ(pupil.seen.size(), lesson.dialogs);
        EXPECT_EQ(pupil.seen.back(), lesson.lastDialog);
        EXPECT_EQ(Match().Round(), lesson.lastRound);
        // Even the lesson that closes with a submission leaves through the coach and not through
        // the fight's own ending.
        EXPECT_FALSE(HasEnded());
        const std::optional<MatchManagerModel>& lastClash = Side(true).clashResult;
        // Compares two truth values, so it fails both when an expected submission is missing and
        // when an unexpected one happens. A missing clash result counts as no submission.
        EXPECT_EQ(lastClash && lastClash->sn == Situation::Fim, lesson.endsBySubmission);
        EXPECT_FALSE(sawChance);
        // The server, playing the reported rounds again from the fight's seed, comes to the same end of the lesson.
        EXPECT_TRUE(
            ReplayLesson(MatchUtil::Tables(), lesson.lesson, Match().Dice(), Match().GetProgression().playedRounds));
    }
}

// There is no instance prefix; the lesson's enum name becomes the test name, so each lesson may be
// listed only once.
INSTANTIATE_TEST_SUITE_P(
    , Lessons,
    testing::Values(LessonCase{Tutorial::LearnFirst, 3, 23, "TutorialLearnFirst22Modal"},
                    LessonCase{Tutorial::LearnGuardBasic1, 2, 7, "TutorialGuardBasic7Modal"},
                    LessonCase{Tutorial::LearnGuardBasic2, 2, 8, "TutorialGuardBasic15Modal"},
                    LessonCase{Tutorial::LearnGuardAdvanced1, 2, 10, "TutorialGuardAdvanced10Modal", true},
                    LessonCase{Tutorial::LearnGuardAdvanced2, 2, 6, "TutorialGuardAdvanced16Modal"},
                    LessonCase{Tutorial::LearnGroundControl1, 2, 9, "TutorialGroundControlFirst9Modal"},
                    LessonCase{Tutorial::LearnGroundControl2, 2, 8, "TutorialGroundControlSecond8Modal"},
                    LessonCase{Tutorial::LearnGroundControl3, 3, 13, "TutorialGroundControlThird13Modal"},
                    LessonCase{Tutorial::LearnGroundControl4, 2, 6, "TutorialGroundControlFourth6Modal"}),
    [](const auto& info) { return std::string(EnumName(info.param.lesson)); });

TEST_F(Coaching, TheFirstFightExplainsItselfOnceAndHandsOver)
{
    for (const std::string language : {"en_US", "pt_BR"})
    {
        StartAsVeteran({.size = {language == "en_US" ? 1280 : 960, 720}, .language = language});
        // Forgets the tutorials that the veteran has finished; without this the first fight would
        // have nothing to explain.
        TutorialManager::Instance()->Clear();
        EnterTutorial(Tutorial::FirstCombat);
        Pupil pupil = MakePupil("-" + language);
        // Wraps the handler that MakePupil installed. The old one is copied into the capture
        // first; a call through pupil.onDialog from inside would call this lambda again without
        // end.
        pupil.onDialog = [inspect = pupil.onDialog](const std::string& name) {
            if (name == "TutorialSuccessLevel1Modal")
                EXPECT_FALSE(FightPlayer::Screen()->GetObject().Find("Marker")) << "a ring outlived the clash dialog";
            inspect(name);
        };
        // The round is part of the condition because a free turn can also come up in round one,
        // before the clash dialogs.
        pupil.FollowUntil([] { return Match().Round() == 2 && IsFreeTurn(); });
        // Demands these names in this order, so a dialog that is repeated or left out fails the
        // test.
        EXPECT_THAT(pupil.seen, ElementsAre("TutorialSignIn1Modal", "TutorialWhoYou1Modal", "TutorialCardSelect1Modal",
                                            "TutorialCardIntro1Modal", "TutorialCardDrag1Modal", "TutorialClash1Modal",
                                            "TutorialSuccessLevel1Modal", "TutorialPoints1Modal"));
        EXPECT_EQ(Side(true).model.pn, 0);
        // One flag offers to give up, in the footer.
        EXPECT_TRUE(FightPlayer::Screen()->GetObject().Find("Surrender")->IsActiveInHierarchy());
        EXPECT_FALSE(FightPlayer::Screen()->GetObject().Find("PlateSurrender"));
    }
}

TEST_F(Coaching, ACardToPlayTakesADragAsSoonAsItShowsAgain)
{
    // The first fight's card, and a lesson's that is raised as it comes back; each after the dialog named.
    for (const auto [lesson, before] : {std::pair(Tutorial::FirstCombat, "TutorialCardIntro1Modal"),
                                        std::pair(Tutorial::LearnGuardBasic2, "TutorialGuardBasic12Modal")})
    {
        SCOPED_TRACE(EnumName(lesson));
        StartAsVeteran();
        TutorialManager::Instance()->Clear();
        EnterTutorial(lesson);
        Pupil pupil(*game);
        bool tried = false;
        // Acts only on the dialog named in the pair; the pupil handles the others as usual.
        pupil.onDialog = [&, before](const std::string& name) {
            if (name != before)
                return;
            // Set before the assertions, because a failed ASSERT leaves only this lambda. The
            // pupil then still stops, instead of playing on to the end.
            tried = true;
            game->Tap(Display::Size() / 2.f);
            // The card to play is lifted out of the hand into this layer above the dialog, so it
            // is looked for here.
            const Object& lifted = TutorialManager::Instance()->OverHolder().GetObject();
            ASSERT_TRUE(game->WaitUntil([&] { return bool(lifted.Find("DragHint")); }, 3)) << "no card to drag";
            const Ref<CombatCardHolderUI> card = lifted.Children().front()->GetComponent<CombatCardHolderUI>();
            // The hint is already there while the card is still fading in. An alpha below 1 proves
            // that the drag starts during the fade, which is the case under test.
            ASSERT_LT(card->GetWidget().Alpha(), 1) << "the card could be dragged only once it had faded in";
            // Dropped at half the width and three quarters of the height; on a 1280 by 720 display
            // that is the point 640, 540.
            game->Drag(card->GetWidget().CanvasPosition(), Display::Size() * Vec2(0.5f, 0.75f));
            Await("the card played", [card] { return !card->TakesInput(); }, 2);
        };
        pupil.FollowUntil([&] { return tried; });
    }
}

TEST_F(Coaching, ALessonsReturnedCardComesBackWithoutItsFrame)
{
    StartAsVeteran();
    EnterTutorial(Tutorial::LearnGuardBasic1);
    Pupil pupil(*game);
    std::vector<bool> framed;
    pupil.onDialog = [&](const std::string& name) {
        if (name != "TutorialGuardBasic4Modal")
            return;
        // Looks at the defence cards in the hand at the moment of the fourth dialog and notes
        // whether the frame object of each is active.
        for (const Ref<CombatCardHolderUI>& card : FightPlayer::Screen()->combatHandLocalUI->Cards())
            if (CardUtil::IsDefense(card->Type()))
                framed.push_back(card->GetObject().Find("holder")->IsActive());
    };
    // Stopping only when something was noted also protects the check below, since Each holds for
    // an empty list.
    pupil.FollowUntil([&] { return !framed.empty(); });
    EXPECT_THAT(framed, testing::Each(false));
}

TEST_F(Coaching, ADialogOverTheClashStillKeepsOffTheCardsWhenTheWindowChangesShape)
{
    // Both directions are tried, as a dialog placed for the wide shape can cover cards in the
    // narrow one and the other way round.
    for (const auto [from, to] : {std::pair(glm::ivec2(1280, 720), glm::ivec2(1024, 768)),
                                  std::pair(glm::ivec2(1024, 768), glm::ivec2(1280, 720))})
    {
        StartAsVeteran({.size = from});
        TutorialManager::Instance()->Clear();
        EnterTutorial(Tutorial::FirstCombat);
        Pupil pupil(*game);
        int resized = 0;
        pupil.onDialog = [&](const std::string& name) {
            if (name != "TutorialClash1Modal" && name != "TutorialSuccessLevel1Modal")
                return;
            game->GetEngine().ui.FitTo(to);
            game->Wait(0.5);
            Inspect(fmt::format("{}-resized-{}x{}", name, to.x, to.y));
            EXPECT_THAT(PlacementFaults(), testing::IsEmpty()) << name;
            // Back to the starting shape, so that the second dialog is also opened in it and then
            // resized.
            game->GetEngine().ui.FitTo(from);
            game->Wait(0.5);
            ++resized;
        };
        pupil.FollowUntil([] { return Match().Round() == 2 && IsFreeTurn(); });
        // Both dialogs must have come up; otherwise the placement checks inside the handler would
        // have been skipped unnoticed.
        EXPECT_EQ(resized, 2);
    }
}

TEST_F(Coaching, SparringTeachesFatigueChanceDefenceAndEscapeOnceEach)
{
    // No single fight is sure to bring up all four.
    std::set<std::string> taught;
    // Tries seeds 1 to 11 and stops early once four different dialogs have been collected.
    for (std::uint64_t seed = 1; seed < 12 && taught.size() < 4; ++seed)
    {
        FightPlayer player(StartAsVeteran({.seed = seed, .size = {960, 720}, .language = "pt_BR"}));
        TutorialManager::Instance()->Clear();
        Match().PVEMatch(TypeMatch::PVE);
        player.Enter();
        Pupil pupil = MakePupil();
        // The comma runs the pupil first and then tests for the end. The body is therefore entered
        // only on a free turn, with every dialog so far dealt with.
        while (pupil.FollowUntil([] { return HasEnded() || IsFreeTurn(); }), !HasEnded())
        {
            // Walks over a copy of the hand, because raising a card and following a dialog let the
            // game run on in between.
            for (const CardPtr& card : CardList(FightPlayer::Hand()))
            {
                player.Raise(*card);
                // The condition holds at once, so the pupil deals with what raising the card
                // brought up and does not wait for more.
                pupil.FollowUntil([] { return true; });
            }
            player.Play(*FightPlayer::Hand().back());
        }
        // A set drops repeats: five dialogs seen with one of them twice would give 4 against 5.
        // This covers a single fight, since Clear starts the teaching over for each seed.
        EXPECT_EQ(std::set(pupil.seen.begin(), pupil.seen.end()).size(), pupil.seen.size());
        taught.insert(pupil.seen.begin(), pupil.seen.end());
    }
    // The names must match exactly, so any further dialog during sparring fails as well.
    EXPECT_THAT(taught, UnorderedElementsAre("TutorialFirstSparringFatigue", "TutorialChance1Modal",
                                             "TutorialDefense1Modal", "TutorialExit1Modal"));
}

TEST_F(Coaching, ALessonWhoseCardsAreMissingStillLetsThePlayerPlay)
{
    StartAsVeteran();
    EnterTutorial(Tutorial::LearnGuardBasic1);
    // Taken out after the fight is set up and before the pupil reads a dialog, so the lesson finds
    // the cards it wants to point at gone.
    std::erase_if(Side(true).model.cs, [](const CardPtr& card) { return card->content.at->tp == CardType::PassGuard; });
    Pupil pupil(*game);
    pupil.FollowUntil([&] { return !pupil.seen.empty() && IsFreeTurn(); });
    // The coach has no card to show here, so the test plays any card itself; the pupil would only
    // do what is shown.
    FightPlayer(*game).Play(*FightPlayer::Hand().front());
    pupil.FollowUntil(IsLeaving);
    // The same closing dialog as in the undisturbed lesson.
    EXPECT_EQ(pupil.seen.back(), "TutorialGuardBasic7Modal");
}

TEST_F(Coaching, AFirstHandWithoutAGuardPullStillLetsThePlayerPlay)
{
    StartAsVeteran();
    TutorialManager::Instance()->Clear();
    EnterTutorial(Tutorial::FirstCombat);
    // Compares the normalized type, so variants of the guard pull are removed too and none is left
    // for the coach to point at.
    std::erase_if(Side(true).model.cs, [](const CardPtr& card) {
        return CardUtil::GetTypeNormalized(card->content.at->tp) == CardType::PullToGuard;
    });
    Pupil pupil(*game);
    pupil.FollowUntil(IsFreeTurn);
    FightPlayer(*game).Play(*FightPlayer::Hand().front());
    pupil.FollowUntil([] { return Match().Round() == 2 && IsFreeTurn(); });
    // The dialog that asks for the missing card is passed over, while the later ones still come.
    EXPECT_THAT(pupil.seen, testing::Not(testing::Contains("TutorialCardSelect1Modal")));
    EXPECT_THAT(pupil.seen, testing::Contains("TutorialClash1Modal"));
}

TEST_F(Coaching, AFightThatEndsUnderADialogTakesTheDialogAndItsCardAway)
{
    StartAsVeteran();
    EnterTutorial(Tutorial::LearnGroundControl4);
    // Relies on the default language, as the text is compared in English.
    Await("the first dialog", [&] { return game->Shows("Tap to continue"); });
    game->Tap(Vec2(10, 10));
    // This layer belongs to the TutorialManager and not to the fight's screen, so it can still be
    // examined after leaving, and a forgotten card would stay behind in it.
    const Object& lifted = TutorialManager::Instance()->OverHolder().GetObject();
    Await("a lifted card", [&] { return lifted.ChildCount() > 0; });
    // Ends the fight in the model, without a tap, while the card is still lifted.
    Side(true).EndSurrender();
    FightPlayer(*game).Leave();
    EXPECT_EQ(lifted.ChildCount(), 0);
}

// In the first fight the coach answers a clock that runs out. A fight that ends meanwhile, by the surrender question
// that stood in front of it or otherwise, takes the coach's word away with everything else.
TEST_F(Coaching, AFightThatEndsWhileTheCoachSpeaksOfTheClockEndsCleanly)
{
    // With the question first, the clock runs out behind an open dialog and accepting it ends the
    // fight. With the coach first, his words are on screen when the surrender comes from
    // elsewhere.
    for (const bool asksFirst : {true, false})
    {
        SCOPED_TRACE(asksFirst ? "the question first" : "the coach first");
        StartAsVeteran();
        // Taken from the rules in force, so the wait below outlasts the round's clock by one
        // second whatever its length.
        const double roundTime = RuleManager::RulesData().gameRules->timeRound;
        TutorialManager::Instance()->Clear();
        EnterTutorial(Tutorial::FirstCombat);
        Pupil(*game).FollowUntil([] { return Match().Round() == 2 && IsFreeTurn(); });
        FightPlayer player(*game);
        if (asksFirst)
            player.Tap("Surrender");
        game->Wait(roundTime + 1);
        if (asksFirst)
            Tap(Texts::common::accept_token());
        else
        {
            ASSERT_TRUE(game->Shows(Texts::ftue::clock_title_token()));
            Side(true).EndSurrender();
        }
        player.Leave();
        game->Wait(1);
        // Both ways have to end as a surrender, not as a penalty for the time that ran out.
        EXPECT_EQ(Match().State(), StateMatch::EndSurrender);
        EXPECT_THAT(TutorialManager::Instance()->OpenModals(), testing::IsEmpty());
    }
}

// The first fight's computer plays the coach's card in every round, so a penalty for a missing card is the player's
// alone, however often the player skips, up to the disqualification.
TEST_F(Coaching, InTheFirstFightOnlyThePlayerPaysForSkipping)
{
    StartAsVeteran();
    TutorialManager::Instance()->Clear();
    EnterTutorial(Tutorial::FirstCombat);
    Pupil(*game).FollowUntil([] { return Match().Round() == 2 && IsFreeTurn(); });

    // Penalty cards for a missing card as they come into view, on the player's side and on the computer's.
    std::map<bool, int> shown;
    // What the previous look saw on each side, with true for the player's; look uses it to tell a
    // new card from one that is still there.
    std::map<bool, bool> showing;
    // Counts appearances, not looks. A card seen as absent, present, present, absent, present
    // counts twice. A penalty belongs to the player if it sits under the local hand.
    const auto look = [&] {
        std::map<bool, bool> now;
        for (const Ref<CardPenaltyUI>& penalty : Scene::Current().FindAll<CardPenaltyUI>())
            if (Shows(penalty->GetWidget()) &&
                TextOf(penalty->GetWidget()).find(Texts::clash::nocard_token()) != std::string::npos)
                now[bool(penalty->GetObject().GetComponentInParents<CombatHandLocalUI>())] = true;
        // The exchange stands first so that it runs on each look; behind the other test, a
        // vanished card would never be recorded and the next one would not count.
        for (const bool local : {true, false})
            if (!std::exchange(showing[local], now[local]) && now[local])
                ++shown[local];
    };
    FightPlayer player(*game);
    int skips = 0;
    while (!HasEnded())
    {
        SCOPED_TRACE(fmt::format("round {}", Match().Round()));
        player.Skip();
        ++skips;
        // The next skip waits until the player's penalty card has gone from view, or the following
        // one would merge with it and shown would fall short.
        Pupil(*game).FollowUntil([&] {
            look();
            return HasEnded() || (IsFreeTurn() && !showing[true]);
        });
        // Checked in every round: the computer gets no penalty and has really put a card down.
        EXPECT_FALSE(Side(false).clashResult.value().np);
        EXPECT_TRUE(Side(false).card) << "the computer played nothing";
    }
    EXPECT_EQ(Match().State(), StateMatch::EndDisqualified);
    // The fourth skip disqualifies the player, and each of the four showed exactly one penalty
    // card.
    EXPECT_EQ(skips, 4);
    EXPECT_EQ(shown[true], skips);
    EXPECT_EQ(shown[false], 0);
}
}
