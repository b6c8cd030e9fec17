// Whole fights against the computer, played by touch.

#include "base/Strings.hpp"
#include "engine/render/Text3D.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/character/CharacterBaseHelper.hpp"
#include "game/combat/CombatController.hpp"
#include "game/combat/Fight.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/combat/cards/CardPenaltyUI.hpp"
#include "game/combat/hand/CombatCardHolderUI.hpp"
#include "game/combat/hud/CombatChanceUI.hpp"
#include "game/combat/hud/CombatFeedbackUI.hpp"
#include "game/combat/hud/CombatPointsAdvantagePenaltyUI.hpp"
#include "game/combat/hud/CombatTimers.hpp"
#include "game/combat/view/CombatRefereeView.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/popups/CommonModals.hpp"
#include "game/popups/PopupManager.hpp"
#include "hosting/TestServer.hpp"
#include "records/rules/CardRules.hpp"
#include "server/fights/FightEarnings.hpp"
#include "support/Dealing.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/Sight.hpp"
#include "texts/clash.hpp"
#include "texts/common.hpp"
#include "texts/ftue.hpp"
#include "texts/match.hpp"
#include "texts/zirazivod.hpp"

namespace Ferrowind::Testing
{
namespace
{
using namespace Fight;
using Scores = std::vector<std::string>;

// The fixture shares one match between the driver in `player` and the match model reached through
// Match(), Side() and Result(). A test starts a fight, lets the driver play or stop at a moment it
// picks, and compares screen with model. ExpectSettledAs comes last, because it leaves the fight.
class CombatScene : public GameTest
{
protected:
    // May be called again within a test: emplace replaces the driver of the previous fight, and
    // with it that driver's onFrame hook. The match type is set before Enter. The reference
    // returned is to the object held by `player`, so a hook set through it and one set on `player`
    // are the same.
    FightPlayer& StartFight(TypeMatch type = TypeMatch::PVE, DriverOptions options = {})
    {
        player.emplace(StartAsVeteran(std::move(options)));
        Match().PVEMatch(type);
        player->Enter();
        return *player;
    }

    /// Points, advantages and penalties of both sides. The round that ends a fight never reaches the live record.
    static Scores MatchScores()
    {
        Scores scores;
        // The result is a flat list: three numbers for one side, then three for the other. The
        // scoreboards below are compared element by element, so they have to be read in this same
        // order.
        for (const bool local : bothSides)
        {
            const MatchSide& side = Side(local);
            // Once the local state is an end state, the last round's result is added on top of the
            // record. With 4 in the record and 2 from the deciding round the entry is "6"; while
            // the fight goes on it stays "4".
            const bool pending = IsEndState(Match().LocalState());
            for (const auto score : {&MatchManagerModel::pt, &MatchManagerModel::av, &MatchManagerModel::pn})
                scores.push_back(std::to_string(side.model.*score + (pending ? Result(local).*score : 0)));
        }
        return scores;
    }

    static void ExpectScoreboardsAgreeWithTheMatch()
    {
        // Gathers the texts of the header and of the board in the arena separately, so that a
        // mismatch tells which of the two differs from the match.
        const auto& board = *FightPlayer::Screen()->combatPointsAdvantagePenaltyUI;
        Scores header;
        for (const bool local : bothSides)
            for (const auto& label : {board.PointsText(local), board.AdvantagesText(local), board.PenaltiesText(local)})
                header.push_back(label->GetText());
        Scores arena;
        // The names are spelled out with the player first, so this list agrees with MatchScores
        // only as long as bothSides yields the local side first.
        for (const char* name :
             {"playerScore", "playerAdv", "playerPen", "opponentScore", "opponentAdv", "opponentPen"})
            arena.push_back(
                GymManager::Instance()->ScoreHelper()->GetObject().Find(name)->GetComponent<Text3D>()->GetText());
        EXPECT_EQ(header, MatchScores());
        EXPECT_EQ(arena, MatchScores());
    }

    // Expects a fight that is over or about to be, and checks the state, the message, the cleared
    // table and the settlement. It leaves the fight at the end, so anything a test needs from the
    // fight's screen or sides must be read before this call.
    void ExpectSettledAs(StateMatch end, const std::string& message)
    {
        EXPECT_FALSE(player->AwaitTurn());
        EXPECT_EQ(Match().State(), end);
        AwaitText(message);
        // Gives the cards a second to go before looking for them; the message alone may be up
        // earlier.
        game->Wait(1);
        // Whatever was on the table when the fight ended has gone from under the result.
        for (const Ref<CombatCardHolderUI>& card : Scene::Current().FindAll<CombatCardHolderUI>())
            EXPECT_FALSE(Shows(card->GetWidget())) << "a card shows with the result";
        for (const Ref<CardPenaltyUI>& card : Scene::Current().FindAll<CardPenaltyUI>())
            EXPECT_FALSE(Shows(card->GetWidget())) << "a penalty card shows with the result";
        Inspect(fmt::format("fight-{}", EnumName(end)));
        // The settlement is looked at after leaving, not while the result is still on screen.
        player->Leave();
        EXPECT_FALSE(Match().GetProgression().afterMatchResult.is_null());
    }

    /// Checks the layout, and with DODU_PICTURES takes a picture, at every fortieth call.
    Action Film(std::string name)
    {
        // The count sits behind a shared pointer because an Action can be copied: copies of the
        // hook then go on with one count instead of each starting from zero. Calls 1 to 39 do
        // nothing, call 40 inspects as "name-01" and call 80 as "name-02".
        return [this, name, frame = std::make_shared<int>(0)] {
            if (++*frame % 40 == 0)
                Inspect(fmt::format("{}-{:02}", name, *frame / 40));
        };
    }

    /// Plays fights until one ends by submission, and has `watch` follow every chance and that ending.
    void PlayToSubmission(const Action& watch)
    {
        // Tries seeds 1 to 19 in turn, since which seed leads to a submission depends on the rules
        // and the cards. On success it returns with the fight still entered, so the caller can go
        // on to ExpectSettledAs.
        for (std::uint64_t seed = 1; seed < 20; ++seed)
        {
            // The hook holds `watch` by reference, which is good only during this call. It fires
            // while the chance is on screen and again while the state is EndFinalized, so one
            // watcher sees both.
            StartFight(TypeMatch::PVE, {.seed = seed}).onFrame = [&] {
                if (Match().State() == StateMatch::EndFinalized ||
                    player->Screen()->combatChanceUI->GetObject().IsActive())
                    watch();
            };
            player->PlayToEnd([](const CardList& hand) { return hand.back(); });
            // `player` outlives this function, so the hook has to go before `watch` does; it also
            // keeps the watcher from running during what the test does next.
            player->onFrame = {};
            if (Match().State() == StateMatch::EndFinalized)
                return;
        }
        throw std::runtime_error("no fight ended by submission");
    }

    // Matches part of a name. Callers end the sound with a dot, so that a longer name which merely
    // begins the same way does not count.
    bool Heard(std::string_view sound)
    {
        return std::ranges::any_of(game->GetEngine().mixer.Played(),
                                   [&](const std::string& name) { return name.find(sound) != std::string::npos; });
    }

    // Empty until a fight is started; a test that calls StartAsVeteran by itself and drops the
    // result must not use it.
    std::optional<FightPlayer> player;
};

TEST_F(CombatScene, TheHeaderTheArenaAndTheMatchAgreeInEveryRoundOfManyFights)
{
    std::set<StateMatch> ends;
    // Plays at least six fights, then goes on only until a submission has been seen, up to seed
    // 40. If the first submission comes at seed 3 the loop ends after 6; if it comes at seed 9,
    // after 9.
    for (std::uint64_t seed = 1; seed <= 6 || (seed <= 40 && !ends.contains(StateMatch::EndFinalized)); ++seed)
    {
        SCOPED_TRACE(seed);
        // Odd seeds play PVE and even ones PVP. The scoreboards are compared whenever the driver
        // asks for a card, which is when the previous round has been added up.
        StartFight(seed % 2 ? TypeMatch::PVE : TypeMatch::PVP, {.seed = seed}).PlayToEnd([](const CardList& hand) {
            ExpectScoreboardsAgreeWithTheMatch();
            // No card is given in every fifth round, so penalties enter the scores as well; the
            // other rounds take a card at random.
            return Match().Round() % 5 == 0 ? nullptr : Rng().Pick(hand);
        });
        // A disqualification stops the round before its clash is scored.
        if (Match().State() != StateMatch::EndDisqualified)
            ExpectScoreboardsAgreeWithTheMatch();
        ends.insert(Match().State());
        player->Leave();
        const MatchManagerProgression& progression = Match().GetProgression();
        // Each round has to leave exactly one entry in the history, whatever ended the fight.
        EXPECT_EQ(std::ssize(progression.matchHistory.pRoundInfo), Match().Round());
        // Stops here on a missing result, because the comparisons below index into it.
        ASSERT_FALSE(progression.afterMatchResult.is_null());

        // The server played the fight again, no sooner than the scene could show it, and came to what the game saw.
        const Server::FightReport seen{
            .type = Match().Type(),
            .result = Side(true).model.rs,
            .end = Match().State(),
            .opponentLevel = Side(false).model.at->content.lv,
            .info = {Match().Round(), progression.localPenalties, progression.localAdvantages}};
        // Works out the earnings from what the game itself saw, so a difference in rounds,
        // penalties, advantages or ending between the game and the server shows up as a different
        // score or pay.
        const Server::FightEarnings earned(*SharedGameData(), seen);
        EXPECT_EQ(progression.afterMatchResult["score"], earned.Score());
        EXPECT_EQ(progression.afterMatchResult["check"], earned.Pay().check);
    }
    // Without both endings the comparisons above would have covered less than they claim, so
    // running out of seeds without a submission fails here.
    EXPECT_THAT(ends, testing::IsSupersetOf({StateMatch::EndPoint, StateMatch::EndFinalized}));
}

// A card two wins away from standing, which asks for a level and an attribute that the veteran lacks, is dealt to a
// fighter who has risen to it: the game's own check of the hands lets the sparring begin, and the card is in view.
// It is asked for from the arsenal, neither home nor a fight.
TEST_F(CombatScene, ACardFarFromStandingIsDealtToAFighterWhoHasRisenToIt)
{
    StartAsVeteran();
    // Guards the premise: if the veteran's level already met the card's, the rest would pass
    // without showing that the fighter was raised.
    ASSERT_LT(AvatarManager::Instance()->CurrentAvatar()->content.lv, CardUtil::Find("170_T0")->content.at->lr);
    Tap("Arsenal");
    Await("the arsenal", [this] { return game->Find("Tab Standing").has_value(); });
    ArmFor(*game, "170_T0");
    SparUntilDealt(*game, "170_T0");
    EXPECT_EQ(Side(true).model.sn, Situation::Back);
    EXPECT_TRUE(game->Find("Card 170_T0"));
}

// Compares the label with the round's result on each frame in which the feedback is up. Both
// counters grow by frames, not by rounds, and serve only to prove that the comparison ran and that
// some of the rounds had `ns` set.
TEST_F(CombatScene, TheSituationLabelFollowsTheBodiesOnceAMoveHasLandedThem)
{
    int checked = 0;
    int moved = 0;
    StartFight(TypeMatch::PVE, {.seed = 3}).onFrame = [&] {
        if (!player->Screen()->combatFeedbackUI->GetObject().IsActive())
            return;
        const MatchManagerModel& result = Result(true);
        // A result of Fim is left out of the comparison.
        if (result.sn == Situation::Fim)
            return;
        const std::string position = CardUtil::GetPositionLabel(result.ps);
        const std::string situation = CardUtil::GetSituationLabel(result.sn);
        // With a position the label has two lines, the situation and then the position between
        // dashes; with an empty position it is the situation alone, without an empty pair of
        // dashes.
        EXPECT_EQ(player->Screen()->situationPositionText->GetText(),
                  position.empty() ? situation : fmt::format("{}\n-{}-", situation, position));
        ++checked;
        moved += result.ns;
    };
    player->PlayToEnd([](const CardList& hand) { return hand.back(); });
    EXPECT_GT(checked, 0);
    EXPECT_GT(moved, 0);
}

/// Where a box of the world, given by its corners, lies on the screen; none when any corner is behind the camera.
std::optional<Rect> OnScreen(std::span<const Vec3> corners)
{
    std::optional<Rect> seen;
    for (const Vec3& corner : corners)
    {
        // The z of the projected point is its depth before the camera. A point behind it would
        // project to a misleading place and stretch the box, so one such corner discards the whole
        // box.
        const Vec3 point = Camera::Main()->WorldToScreen(corner);
        if (point.z <= 0)
            return std::nullopt;
        // The first corner starts a box without size and the others widen it: (10, 20) and then
        // (30, 5) give a box from (10, 5) to (30, 20). An empty span gives none.
        seen = seen ? Rect{glm::min(seen->min, Vec2(point)), glm::max(seen->max, Vec2(point))}
                    : Rect{Vec2(point), Vec2(point)};
    }
    return seen;
}

/// What the header shows to be read, as drawn now.
std::vector<std::pair<std::string, Rect>> HeaderBars()
{
    std::vector<std::pair<std::string, Rect>> bars;
    // One name may yield several rectangles or none, so each is kept with its name, and a bar that
    // is not drawn cannot be overlapped.
    for (const char* name : {"LocalPlate", "RemotePlate", "Scoreboard", "Timer", "Situation", "Stances"})
        for (const Rect& rect : DrawnRects(name))
            bars.emplace_back(name, rect);
    return bars;
}

/// A hall at a shape of screen, in which fights end by points, by submission and by surrender.
struct Hall
{
    TypeMatch type;
    glm::ivec2 size;
    std::string language;
};

// Runs the fights of CombatScene once for each Hall and adds a check that is made from the
// driver's frame hook.
class FightCamera : public CombatScene, public testing::WithParamInterface<Hall>
{
protected:
    /// Notes each head of a fighter and the arena's own scoreboard that lies under a bar of the header this frame.
    void Watch(std::set<std::string>& faults, const std::string& fight)
    {
        constexpr float headRadius = 0.14f;
        const Ref<GymManager> gym = GymManager::Instance();
        // Frames without an arena, its avatars or a camera have nothing to measure. They are not
        // counted either, which keeps `frames` an honest count of the frames looked at.
        if (!gym || !gym->AvatarContainer() || !Camera::Main())
            return;
        ++frames;
        std::vector<std::pair<std::string, Rect>> seen;
        // Offsets are turned with the camera, so the square around a head faces the viewer from
        // wherever the camera stands. With a radius of 0.14 it is 0.28 wide and high in the world.
        const Vec3 right = Camera::Main()->GetObject().Rotation() * Vec3(headRadius, 0, 0);
        const Vec3 up = Camera::Main()->GetObject().Rotation() * Vec3(0, headRadius, 0);
        for (const Ref<CharacterBaseHelper>& fighter :
             gym->AvatarContainer()->GetObject().GetComponentsInChildren<CharacterBaseHelper>())
            if (fighter->Head())
            {
                const Vec3 head = fighter->Head()->Position();
                const std::array corners{head - right - up, head + right - up, head - right + up, head + right + up};
                if (const auto rect = OnScreen(corners))
                    seen.emplace_back("a head", *rect);
            }
        if (const Ref<CombatGymScoreboardHelper>& board = gym->ScoreHelper())
        {
            const Mat4 world = board->GetObject().WorldMatrix();
            std::vector<Vec3> corners;
            // Corners of the board in its own space, 2 wide and 1.24 high around its origin. The
            // last component of 1 makes the matrix apply the board's position as well as its
            // rotation and scale.
            for (const Vec2 corner : {Vec2(-1, -0.62f), Vec2(1, -0.62f), Vec2(-1, 0.62f), Vec2(1, 0.62f)})
                corners.push_back(Vec3(world * glm::vec4(corner, 0, 1)));
            if (const auto rect = OnScreen(corners))
                seen.emplace_back("the arena's scoreboard", *rect);
        }
        // A fault is noted only when the two rectangles overlap. Its text holds the fight, state
        // and round, so an overlap that lasts for many frames of one state is one entry in the
        // set, and `second` is true, and a picture taken, only the first time.
        for (const auto& [what, rect] : seen)
            for (const auto& [bar, place] : HeaderBars())
                if (!rect.Intersection(place).IsEmpty() &&
                    faults
                        .insert(fmt::format("{}: {} under {} in {} of round {}", fight, what, bar,
                                            EnumName(Match().LocalState()), Match().Round()))
                        .second)
                    Inspect(fmt::format("under-header-{}-{}", fight, faults.size()));
    }

    // Shows that the check had something to look at; an empty list of faults from zero frames
    // would mean nothing.
    int frames = 0;
};

/// Over whole fights that end in every way, every frame: neither fighter's head nor the arena's own scoreboard lies
/// under a bar of the header, whatever the camera does.
TEST_P(FightCamera, KeepsEveryHeadAndTheArenasScoreboardOutFromUnderTheHeader)
{
    const Hall& hall = GetParam();
    std::set<std::string> faults;
    std::set<StateMatch> ends;
    const auto strongest = [](const CardList& hand) { return hand.back(); };
    // By chance, to a submission with the strongest cards, and to a surrender after two rounds.
    for (const auto& [seed, strategy, rounds] :
         {std::tuple<std::uint64_t, FightPlayer::Strategy, int>{1, {}, -1}, {8, strongest, -1}, {5, {}, 2}})
    {
        const std::string name = fmt::format("{}-{}x{}-{}", EnumName(hall.type), hall.size.x, hall.size.y, seed);
        StartFight(hall.type, {.seed = seed, .size = hall.size, .language = hall.language}).onFrame = [&, name] {
            Watch(faults, name);
        };
        // With -1 the body is not entered and the surrender below is skipped too. With 2, two
        // rounds are played with the last card of the hand and the surrender comes at the third
        // turn, if the fight has lasted that long.
        for (int round = 0; round < rounds && player->AwaitTurn(); ++round)
            player->Play(*player->Hand().back());
        if (rounds >= 0 && player->AwaitTurn())
            player->Surrender();
        // Also needed after a surrender, to bring the fight to its end under the same hook.
        player->PlayToEnd(strategy);
        // The hook is still set during these seconds, so the camera is watched over the ending as
        // well.
        game->Wait(3);
        ends.insert(Match().State());
        player->onFrame = {};
    }
    EXPECT_GT(frames, 0);
    EXPECT_THAT(ends, testing::Contains(StateMatch::EndSurrender));
    EXPECT_THAT(faults, testing::IsEmpty());
}

// The languages are crossed with types and shapes, so each type and each shape is seen in both.
// The names leave the language out, which works because type and size together are already unique;
// the underscore is a character that test names allow.
INSTANTIATE_TEST_SUITE_P(
    , FightCamera,
    testing::Values(Hall{TypeMatch::PVE, {1280, 720}, "en_US"}, Hall{TypeMatch::PVE, {960, 720}, "pt_BR"},
                    Hall{TypeMatch::PVP, {1280, 720}, "pt_BR"}, Hall{TypeMatch::PVP, {960, 720}, "en_US"}),
    [](const auto& info) {
        return fmt::format("{}_{}x{}", EnumName(info.param.type), info.param.size.x, info.param.size.y);
    });

TEST_F(CombatScene, NothingOverflowsDuringARound)
{
    for (const DriverOptions& options : {DriverOptions{}, DriverOptions{.size = {1024, 768}, .language = "pt_BR"}})
    {
        StartFight(TypeMatch::PVP, options);
        // Set after StartFight, so the count of frames begins once the fight has been entered.
        player->onFrame = Film("fight-round-" + options.language);
        for (int round = 1; round <= 2 && player->AwaitTurn(); ++round)
        {
            // Raising shows the choice without playing it. Round 1 then plays the card so that the
            // clash is filmed; round 2 ends with the card still raised, and the next StartFight
            // replaces that fight.
            player->Raise(*player->Hand().back());
            game->Wait(0.5);
            Inspect(fmt::format("fight-choice-{}-{}", options.language, round));
            if (round == 1)
                player->Play(*player->Hand().back());
        }
    }
}

TEST_F(CombatScene, TheCardInfoToggleStaysWhileTheHandIsAway)
{
    StartFight();
    ASSERT_TRUE(player->AwaitTurn());
    EXPECT_TRUE(game->Find("CardInfo"));
    player->Play(*player->Hand().back());
    game->Wait(1);
    EXPECT_TRUE(game->Find("CardInfo"));
}

TEST_F(CombatScene, TheChanceNamesTheLongestFighterReadablyInBothLanguagesAndShapes)
{
    const std::string longest = "Wladimir Maximiliano Bragança Wu";
    // Keeps the name at the limit: if the limit changes, this fails and does not quietly test a
    // shorter name. The ç takes two bytes in UTF-8, so the 32 characters are 33 bytes and size()
    // would not do.
    ASSERT_EQ(Strings::Length(longest), AvatarManager::maxNameLength);
    for (const auto& [language, size] : {std::pair{"en_US", glm::ivec2(1280, 720)}, {"pt_BR", {960, 720}}})
    {
        SCOPED_TRACE(language);
        bool read = false;
        for (std::uint64_t seed = 1; seed < 20 && !read; ++seed)
        {
            // Does by hand what StartFight does, because the name has to be changed after the game
            // has started and before the match is made.
            player.emplace(StartAsVeteran({.seed = seed, .size = size, .language = language}));
            AvatarManager::Instance()->CurrentAvatar()->content.dn = longest;
            Match().PVEMatch(TypeMatch::PVE);
            player->Enter();
            // Read once the bars have come in and the slider runs.
            player->onFrame = [&] {
                const CombatChanceUI& chance = *player->Screen()->combatChanceUI;
                if (read || !chance.GetObject().IsActive() || !chance.GetWidget().IsInteractable())
                    return;
                // Set before the checks, so they run on one frame only and a failure is not
                // repeated on every frame that follows. It also ends the loop over the seeds after
                // this fight.
                read = true;
                EXPECT_FALSE(DrawnRects("avatarNameText").empty()) << "the chance shows no name";
                std::vector<std::string> faults;
                // A count above zero proves that labels were examined, since no labels would give
                // no faults either.
                EXPECT_GT(CheckNameLabels(longest, faults), 0);
                for (const std::string& fault : faults)
                    ADD_FAILURE() << fault;
                Inspect(fmt::format("chance-long-name-{}", language));
            };
            player->PlayToEnd([](const CardList& hand) { return hand.back(); });
            player->onFrame = {};
        }
        EXPECT_TRUE(read) << "no fight had a chance";
    }
}

TEST_F(CombatScene, ASubmissionIsReplayedBeforeTheResult)
{
    PlayToSubmission(Film("fight-submission"));
    EXPECT_TRUE(Heard("FightSubmissionReplay."));
    // Read before ExpectSettledAs leaves the fight; the seed that ends by submission may be won by
    // either side, and the message follows from that.
    const bool won = Side(true).model.rs == ResolutionMatch::Win;
    ExpectSettledAs(StateMatch::EndFinalized,
                    won ? Texts::clash::winfinalization_token() : Texts::clash::losefinalization_token());
}

TEST_F(CombatScene, AReplaySkippedAtOnceLeavesNoSoundLooping)
{
    // The watcher runs on every frame of the ending, so the replay is skipped as early as it can
    // be.
    PlayToSubmission([this] { game->Tap("SkipReplay"); });
    // Leaves time for a sound that would start late, after the skip, to be caught by the check
    // below.
    game->Wait(3);
    EXPECT_FALSE(Heard("FightSubmissionReplay."));
}

TEST_F(CombatScene, TheFourthSkippedTurnDisqualifies)
{
    // A null card lets the turn lapse. Round 4 is therefore the last, with no clash needed to end
    // the fight.
    StartFight().PlayToEnd([](const CardList&) { return nullptr; });
    EXPECT_EQ(Match().Round(), 4);
    // The computer is penalised for its own play alone.
    EXPECT_EQ(Result(false).np, !Side(false).card);
    ExpectScoreboardsAgreeWithTheMatch();
    ExpectSettledAs(StateMatch::EndDisqualified, Texts::clash::losedisqualified_token());
}

TEST_F(CombatScene, ASurrenderBeforeAnyClashEndsAndSettlesAndNoBannerCoversTheResult)
{
    StartFight().AwaitTurn();
    player->Surrender();
    // Waits one second longer than a whole round, so that the clock of the surrendered round would
    // have run out and any banner it brings would be up.
    game->Wait(RuleManager::RulesData().gameRules->timeRound + 1);
    EXPECT_FALSE(game->Shows(Texts::common::warning_waiting_opponent_token()));
    ExpectSettledAs(StateMatch::EndSurrender, Texts::clash::losesurrender_token());
}

// Each game may be anywhere in showing a round when the fight ends, and both must show the scores that it decided.
TEST_F(CombatScene, ASurrenderWhileAClashIsShownStillCountsItsRound)
{
    StartFight();
    // Plays until a clash gives either side something, and surrenders while that clash is still
    // being shown. After a round of zeros the totals would be the same whether the round was
    // counted or not, so such rounds are passed over.
    while (player->AwaitTurn())
    {
        player->Play(*player->Hand().back());
        Await("the clash", [] { return Match().State() == StateMatch::EndResolution; });
        if (Result(true).pt + Result(true).av + Result(false).pt + Result(false).av > 0)
        {
            // Ends the match through the side itself, not through the player's button, so the
            // surrender lands in the middle of the showing.
            Side(true).EndSurrender();
            break;
        }
    }
    EXPECT_FALSE(player->AwaitTurn());
    ExpectScoreboardsAgreeWithTheMatch();
    ExpectSettledAs(StateMatch::EndSurrender, Texts::clash::losesurrender_token());
}

TEST_F(CombatScene, ALineLostBeforeTheWipeHasOpenedStillShowsTheResult)
{
    StartFight(TypeMatch::PVP);
    // Comes straight after entering, before the combat scene has been awaited, so the match is
    // already over when the scene opens.
    Match().CancelMatch();
    AwaitScene("CombatScene");
    ExpectSettledAs(StateMatch::EndDisconnection, Texts::clash::losedisconnect_token());
}

TEST_F(CombatScene, TimeRunningOutPlaysARaisedCardAndOtherwiseGivesAPenalty)
{
    StartFight();
    // One tap leaves the card raised, and it is played when the time is up. Two taps take it down
    // again and none leaves the hand alone; both end in a penalty with no card.
    for (const int taps : {1, 2, 0})
    {
        ASSERT_TRUE(player->AwaitTurn());
        // A copy, because the hand may have changed by the time the card is compared below.
        const CardData card = *player->Hand().front();
        for (int tap = 0; tap < taps; ++tap)
            player->Raise(card);
        if (taps == 0)
        {
            // The computer waits while the player thinks it over.
            player->Tap("Surrender");
            // The clock has to read the same after more than a full round of waiting, which shows
            // that the open question holds it. Cancelling lets it run on, and the round then ends
            // by time.
            const std::string left = player->Screen()->combatClashTimerUI->RoundTimeText()->GetText();
            game->Wait(RuleManager::RulesData().gameRules->timeRound + 1);
            EXPECT_EQ(player->Screen()->combatClashTimerUI->RoundTimeText()->GetText(), left);
            EXPECT_EQ(Match().State(), StateMatch::StartGame);
            Tap(Texts::common::cancel_token());
        }
        Await("the clash", [] { return Match().State() == StateMatch::EndResolution; });

        // Having no card is turned into an empty id, so one comparison serves all three cases.
        EXPECT_EQ(Side(true).card ? Side(true).card->itemId : "", taps == 1 ? card.itemId : "");
        EXPECT_EQ(Result(true).np, taps != 1);
    }
    game->Wait(1);
    EXPECT_FALSE(game->Shows(Texts::clash::surrender_token())) << "the question outlived its round";
}

TEST_F(CombatScene, ACardCountsOnceHoweverOftenItsUploadIsRepeated)
{
    // Plays one card in a fresh fight and returns its experience after a reload, so two runs
    // differ only in the number of lost replies.
    const auto experienceAfter = [&](int lostReplies) {
        StartFight().AwaitTurn();
        const std::string id = player->Hand().back()->itemId;
        game->Fault("updateUsedCard", FaultyTransport::Fault::LoseReply, lostReplies);
        player->Play(*player->Hand().back());
        EXPECT_TRUE(player->AwaitTurn());
        game->TakeErrors();
        Reload();
        return CardUtil::Find(PlayerManager::Instance()->CardsInPlayerInventory(), id)->content.xp;
    };
    const int once = experienceAfter(0);
    // Without this, a card that gained nothing in either run would pass the comparison below.
    EXPECT_GT(once, 0);
    EXPECT_EQ(experienceAfter(3), once);
}

// The result names the cause: the line was well, and so was the opponent.
TEST_F(CombatScene, TheFourthFailedUploadEndsTheFightSayingWhy)
{
    StartFight(TypeMatch::PVP).AwaitTurn();
    EXPECT_TRUE(IsDrawn("Emotes"));
    // Three failed uploads are overcome in the test of repeated uploads above; four are one more
    // than the game puts up with.
    game->Fault("updateUsedCard", FaultyTransport::Fault::Refuse, 4);
    player->Play(*player->Hand().back());
    // The wait is shown at once, and the clash waits for the card.
    const auto isBusy = [] {
        return std::ranges::any_of(PopupManager::Instance()->GetOpenModal(), [](const Ref<PopupBaseModal>& dialog) {
            return bool(dialog.As<PopupLoad1Modal>());
        });
    };
    Await("the busy dialog", isBusy, 2);
    bool blamed = false;
    // The banner is looked for on every poll, not once at the end, so even a brief appearance is
    // remembered in `blamed`.
    Await("the result", [&] {
        blamed |= game->Shows(Texts::common::warning_waiting_opponent_token());
        return FightPlayer::Screen()->GetComponent<CombatController>()->HasEnded();
    });
    EXPECT_FALSE(blamed) << "the wait was this game's own";
    game->TakeErrors();

    // Nothing of the fight stays bright over its result, and nothing covers it.
    AwaitText(Texts::clash::update_card_fail_token());
    game->Wait(1);
    EXPECT_FALSE(IsDrawn("Emotes"));
    EXPECT_FALSE(game->Shows(Texts::clash::losedisconnect_token()));
    EXPECT_THAT(PopupManager::Instance()->GetOpenModal(), testing::IsEmpty());
    // This ending shares its state with a lost line and with a card that cannot be made; only the
    // message tells the causes apart.
    ExpectSettledAs(StateMatch::EndDisconnection, Texts::clash::update_card_fail_token());
}

TEST_F(CombatScene, ACardThatCannotBeMadeEndsTheFightSayingWhy)
{
    for (const char* address : {"UI/Combat/CombatCardHolderUI.xml", "UI/Card/CardUI.xml", "UI/Card/CardPenaltyUI.xml"})
    {
        SCOPED_TRACE(address);
        StartFight();
        Content& content = Content::Current();
        // Puts a bare layer into the cache under the real address, so what is built from it lacks
        // the parts that its code looks for. This has to happen before the rounds below make their
        // cards.
        content.Cached<const TemplateNode>(
            address, [&](const auto&) { return content.ParseTemplate("<Layer/>", address).Root(); });
        // Letting turns lapse brings penalties, which the penalty card's template needs in order
        // to be used at all.
        player->PlayToEnd([](const CardList&) { return nullptr; });
        EXPECT_THAT(game->TakeErrors(), testing::Contains(testing::HasSubstr("The fight cannot go on")));
        ExpectSettledAs(StateMatch::EndDisconnection, Texts::match::fail_setup_match_token());
    }
}

TEST_F(CombatScene, ALineLostWhileTheDecidingRoundIsShownChangesNothing)
{
    // The hook cancels on each frame in this state, so the lost line is reported again and again
    // while the deciding round is shown, and the ending must hold every time.
    StartFight(TypeMatch::PVP).onFrame = [] {
        if (Match().State() == StateMatch::EndDisqualified)
            Match().CancelMatch();
    };
    player->PlayToEnd([](const CardList&) { return nullptr; });
    player->onFrame = {};
    ExpectScoreboardsAgreeWithTheMatch();
    ExpectSettledAs(StateMatch::EndDisqualified, Texts::clash::losedisqualified_token());
}

TEST_F(CombatScene, AQuickLessonWaitsForATapAndCountsTheOpponentsStances)
{
    StartFight(TypeMatch::PVL);
    AwaitText(Texts::ftue::quick_match_stance_count_info());
    // Far from a mere pause: with no tap, half a minute must pass without a clash.
    game->Wait(30);
    Inspect("fight-quick-lesson");
    EXPECT_FALSE(Side(true).clashResult);

    ASSERT_TRUE(player->AwaitTurn());
    int offensive = 0;
    // Counts copies, not entries: offensive cards with repeats of 2 and 1 beside another card with
    // 3 give 3.
    for (const CardPtr& card : Side(false).model.cs)
        offensive += CardUtil::GetCategory(card->content.at->tp) == CardCategory::Offensive ? card->repeat : 0;
    EXPECT_EQ(player->Screen()->bText->GetText(), std::to_string(offensive));
    EXPECT_TRUE(game->Find("Handbook"));
    EXPECT_FALSE(game->Find("Emotes"));

    // The handbook's header stands in for the fight's, whose scores would show through it.
    const auto scores = [this] { return std::ranges::count(game->Texts(), Texts::clash::points_token()); };
    EXPECT_EQ(scores(), 2);
    Tap("Handbook");
    AwaitText(Texts::zirazivod::menu_btn_tips());
    game->Wait(1);
    EXPECT_EQ(scores(), 0);
    Inspect("fight-handbook");
    Tap("BackToFight");
    game->Wait(1);
    EXPECT_EQ(scores(), 2);
}

TEST_F(CombatScene, OnlyKnownEmotesAndTextsOfTheOpponentAreShown)
{
    StartFight(TypeMatch::PVP).AwaitTurn();
    const std::string emote = AvatarUtil::GetEmotes().front();
    const std::string text = AvatarUtil::GetETexts().front();
    // Counts what both holders contain, so a forged message is noticed whichever of the two it
    // lands in.
    const auto shown = [&] {
        return player->Screen()->combatRemoteEmoteHolder->ChildCount() +
               player->Screen()->combatRemoteETextHolder->ChildCount();
    };
    // A valid message is an id followed by a flag, true for an emote and false for a text. These
    // are empty, lack the flag, have the two swapped, pair an id with the wrong flag, or name
    // something that is neither.
    for (const Values& forged :
         std::vector<Values>{{}, {emote}, {true, emote}, {emote, false}, {text, true}, {"../Scenes/CombatScene", true}})
        EventUtil::Emote::OnRemotePlay.Raise(forged);
    EXPECT_EQ(shown(), 0);

    // The same ids with the right flags must get through, which shows that the silence above was
    // not due to a deaf receiver.
    EventUtil::Emote::OnRemotePlay.Raise({emote, true});
    EventUtil::Emote::OnRemotePlay.Raise({text, false});
    EXPECT_EQ(shown(), 2);
}

TEST_F(CombatScene, WhatTheFightersSayAndTheListsToSayItLeaveTheCardsAndTheHeaderInView)
{
    StartFight(TypeMatch::PVP).AwaitTurn();
    game->Wait(1);
    // Searches every canvas for active widgets whose object name is wanted. The pointers are
    // plain, so they are to be used before the interface changes.
    const auto shown = [](const std::function<bool(const std::string&)>& wanted) {
        std::vector<Widget*> found;
        for (Canvas* canvas : Ui::Current().Canvases())
            canvas->Visit([&](Object& object) {
                if (Widget* widget = object.AsWidget();
                    widget && widget->IsActiveInHierarchy() && wanted(object.Name()))
                    found.push_back(widget);
            });
        return found;
    };
    Tap("Emotes");
    game->Wait(1);
    // The lists have no name to search for here, so their area is taken from the parent of the
    // close button; at(0) throws if the button is not showing.
    const Rect lists =
        shown([](const std::string& name) { return name == "CloseEmotes"; }).at(0)->ParentWidget()->WorldRect();
    const auto cards = shown([](const std::string& name) { return name.starts_with("Card "); });
    ASSERT_FALSE(cards.empty());
    for (const Widget* card : cards)
        EXPECT_TRUE(card->WorldRect().Intersection(lists).IsEmpty()) << card->Name();
    Inspect("fight-emote-lists");
    Tap("CloseEmotes");

    EventUtil::Emote::OnRemotePlay.Raise({AvatarUtil::GetETexts().front(), false});
    Tap("Emotes");
    // The list offers some of the texts, drawn by lot.
    const std::vector<std::string> texts = AvatarUtil::GetETexts();
    // Finds the first text that the list really offers, by looking for an object named after its
    // id. It is then tapped by its wording, which is what the player sees.
    const auto offered = std::ranges::find_if(texts, [&](const std::string& id) {
        return !shown([&](const std::string& name) { return name == id; }).empty();
    });
    ASSERT_NE(offered, texts.end());
    Tap(AvatarUtil::GetEText(*offered));
    game->Wait(0.5);
    const CombatModel& screen = *player->Screen();
    // Each side's bubbles are checked against the label named beside them: the local ones against
    // the situation, the remote ones against the stances. The cast gives both pairs the same type,
    // as the list requires.
    for (const auto& [bubbles, label] :
         {std::pair(screen.combatLocalETextHolder, screen.situationPositionText.As<Widget>()),
          std::pair(screen.combatRemoteETextHolder, screen.stanceRectTransform)})
    {
        ASSERT_GT(bubbles->ChildCount(), 0);
        for (Widget* bubble : bubbles->ActiveChildren())
            EXPECT_TRUE(bubble->WorldRect().Intersection(label->WorldRect()).IsEmpty()) << label->Name();
    }
    Inspect("fight-bubbles");
}

TEST(RefereeSignals, ALargeScoreTakesTwoSignsAndAnAdvantageComesLast)
{
    using enum CharacterRefereeHelper::Type;
    using testing::ElementsAre;
    // 5 is shown as 2 and 3, the smaller sign first, followed by the advantage. Likewise 7 becomes
    // 3 and 4, while 1 has no sign and gives an empty list.
    EXPECT_THAT(CombatRefereeView::ScoreSignals(true, 5, 1), ElementsAre(Local2P, Local3P, LocalA));
    EXPECT_THAT(CombatRefereeView::ScoreSignals(false, 7, 0), ElementsAre(Remote3P, Remote4P));
    EXPECT_THAT(CombatRefereeView::ScoreSignals(false, 1, 0), ElementsAre());
}

TEST(RefereeSignals, APenaltyShowsWhoIsPenalisedAndThenTheAdvantageBeforeThePoints)
{
    using enum CharacterRefereeHelper::Type;
    using testing::ElementsAre;
    using Award = CombatRefereeView::Award;
    // The first list says who is penalised, true for the local side. The first award belongs to
    // the local side's penalty and the second to the remote side's, and each is signalled for the
    // other fighter.
    EXPECT_THAT(CombatRefereeView::PenaltySignals({true, false}, {Award{2, 1}, Award{2, 1}}),
                ElementsAre(LocalP, RemoteP, RemoteA, Remote2P, LocalA, Local2P));
    EXPECT_THAT(CombatRefereeView::PenaltySignals({false}, {Award{}, Award{2, 0}}), ElementsAre(RemoteP, Local2P));
    // Only the local side is penalised, so the second award, though not empty, is ignored.
    EXPECT_THAT(CombatRefereeView::PenaltySignals({true}, {Award{0, 1}, Award{2, 1}}), ElementsAre(LocalP, RemoteA));
    EXPECT_THAT(CombatRefereeView::PenaltySignals({true}, {Award{}, Award{}}), ElementsAre(LocalP));
}
}
}
