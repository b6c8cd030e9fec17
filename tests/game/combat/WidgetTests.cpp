// The fight's widgets on their own, over a match that the test steps by hand.

#include "../match/MatchTest.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/cards/CardUI.hpp"
#include "game/combat/emotes/CombatEmoteUI.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/combat/hud/CombatChanceUI.hpp"
#include "game/combat/hud/CombatPointsAdvantagePenaltyUI.hpp"
#include "game/combat/hud/CombatTimers.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/screens/badges/BadgeWidgets.hpp"
#include "hosting/TestServer.hpp"

namespace Ferrowind::Testing
{
namespace
{
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

// Gives each test a canvas of its own over a PVE match that has been played up to round 1. A test
// writes clash results straight into the match's two entities, calls the widget itself and steps
// the game. Events that it passes to Note are gathered in heard, in the order in which they are
// raised, so one list shows both how often and in what order they came.
class CombatWidgets : public MatchTest
{
protected:
    void SetUp() override
    {
        MatchTest::SetUp();
        Match().PVEMatch(TypeMatch::PVE);
        PlayUntilRound(1);
        game->Wait(2);
        canvas = Object::Create<Canvas>("Stage");
        canvas->SetBlocks(true);
        canvas->SetColor(ThemeColor("blue"));
    }

    template <class T>
    Ref<T> Add(const std::string& name)
    {
        // The name picks the template file, while T picks the component inside it, so the two may
        // differ: CombatHeaderUI is where the clock's test finds its CombatClashTimerUI.
        return ContentUtil::Instantiate("UI/Combat/" + name + ".xml", name, canvas)->GetComponentInChildren<T>();
    }

    template <class... Args>
    void Note(Event<Args...>& event, const char* name)
    {
        // The handler ignores the event's arguments, so events of any signature can share one
        // list. It keeps name as a bare pointer, which has to outlive the subscription, as the
        // string literals passed by these tests do.
        event.Subscribe(canvas.Get(), [this, name] { heard.emplace_back(name); });
    }

    Ref<Canvas> canvas;
    std::vector<std::string> heard;
};
}

TEST_F(CombatWidgets, ACardFaceShowsItsLevelTierAndPower)
{
    struct Case
    {
        const char* id;
        int level;
        std::optional<std::array<int, 2>> cap;
        float build;
        int extra;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // The expected powers fit the build times 20, rounded half to even, with the extra added after
    // that: 10.125 gives 202.5 and so 202, 10.375 gives 207.5 and so 208, and 10.125 with an extra
    // of 1 gives 203. Adding the 1 before rounding would give 204. In the last case the cap makes
    // a card of level 8 show 7.
    const Case cases[] = {
        {"6_T0", 8, {}, 10.125f, 0, {"8", "202"}, {"T0", "T1"}},
        {"6_T3", 9, {}, 10.125f, 1, {"T3", "203"}, {"9"}},
        {"6_T6", 51, {}, 10.375f, 0, {"208"}, {"51", "T6"}},
        {"6_T1", 8, std::array{8, 7}, 10, 0, {"7", "T1"}, {"8"}},
    };
    for (const Case& each : cases)
    {
        // The case's id, level and cap are written onto a clone, not onto the catalogue's card,
        // which other tests look up too.
        const CardPtr card = CardUtil::Clone(*CardUtil::Find("6_T0"));
        card->itemId = each.id;
        card->content.lv = each.level;
        card->cp = each.cap;
        // Texts() covers the whole game and not just the new face. If the first case's face were
        // still there, its 8 would fail the last case, which must not show one.
        canvas->DestroyChildren();
        CardUI::Create(canvas)->Setup(card).Affinity(true).CardBuild(each.build, each.extra);
        game->Wait(0.1);
        EXPECT_THAT(game->Texts(), IsSupersetOf(each.shown)) << each.id;
        for (const std::string& text : each.hidden)
            EXPECT_THAT(game->Texts(), Not(Contains(text))) << each.id;
    }
}

TEST_F(CombatWidgets, EveryCardAndBadgeIsNamedWholeOnItsFaceInBothLanguages)
{
    const GameData& data = *SharedGameData();
    // The faces are built once and kept through all languages, so the test also needs a change of
    // language to reach faces that are already on the canvas.
    std::vector<Ref<Object>> faces;
    for (const CardPtr& card : data.cards)
        faces.push_back(CardUI::Create(canvas)->Setup(card).GetObject());
    for (const BadgeInfoData& badge : data.badges)
    {
        const auto face = ContentUtil::Instantiate<BadgeCardUI>(BadgeCardUI::templateAddress, canvas);
        face->Setup(badge.Id);
        faces.push_back(face->GetObject());
    }
    for (const CountryCode language : EnumValues<CountryCode>())
    {
        LanguageManager::Instance()->SetLocalLanguage(language);
        game->Wait(0.1);
        for (const Ref<Object>& face : faces)
        {
            const auto* label = dynamic_cast<Text*>(face->Find("nameText")->AsWidget());
            ASSERT_TRUE(label);
            const TextLayout& set = label->Typeset();
            SCOPED_TRACE(fmt::format("{}: {}", EnumName(language), set.PlainText()));
            // A name that was shrunk by more than half a unit, runs over its box or was cut to an
            // ellipsis does not count as shown whole.
            EXPECT_GE(set.FontSize(), cardFaceSize - 0.5f);
            EXPECT_FALSE(set.Overflows());
            EXPECT_FALSE(set.PlainText().ends_with("\u2026"));
        }
    }
}

TEST_F(CombatWidgets, ACardIsRaisedByATapAndPlayedOnlyByADragPastTheMiddle)
{
    Note(EventUtil::Combat::OnCardPlayed, "played");
    const auto hand = Add<CombatHandLocalUI>("CombatHandLocalUI");
    hand->Show();
    // Positions are read from here on, so the cards must have stopped moving: restingHeight is
    // compared to within 1 later.
    Await("the hand", [&] { return hand->ShowingComplete(); });
    const auto first = hand->Cards().front();
    const auto last = hand->Cards().back();
    const auto place = [](const Ref<CombatCardHolderUI>& card) { return card->GetWidget().CanvasPosition(); };
    const float restingHeight = place(first).y;

    game->Tap(place(first));
    game->Wait(0.5);
    EXPECT_GT(place(first).y, restingHeight + 200);
    Inspect("hand");

    // Let go at 530, the card becomes the current one and the raised card sinks back, but nothing
    // is played. The next drag ends at 560 and does play, which pins the dividing line between
    // those two heights.
    game->Drag(place(last), {960, 530});
    game->Wait(0.5);
    EXPECT_EQ(hand->CurrentCard(), last);
    EXPECT_NEAR(place(first).y, restingHeight, 1);
    EXPECT_THAT(heard, IsEmpty());

    // After the last card has been played, the first is dragged much further up. The list must
    // still hold one event and the current card must not change, so a second card cannot be played
    // in the same round.
    game->Drag(place(last), {960, 560});
    game->Drag(place(first), {960, 700});
    EXPECT_THAT(heard, ElementsAre("played"));
    EXPECT_EQ(hand->CurrentCard(), last);
}

TEST_F(CombatWidgets, TheClockSaysWhoseTimeRanOutAndADialogGivesTheRoundBack)
{
    Note(EventUtil::Combat::OnRoundTimeEnd, "own");
    Note(EventUtil::Combat::OnRoundOpponentTimeEnd, "opponent");
    const auto timer = Add<CombatClashTimerUI>("CombatHeaderUI");
    const int round = RuleManager::RulesData().gameRules->timeRound;

    // For a round of r, the waits up to the empty check are r - 1, 5 and r - 1. A clock that
    // merely paused during the tutorial would have run 2r - 2 by then and rung, so the check holds
    // only if the full round is given back. The last wait of 2 brings the new round to r + 1, past
    // its end.
    timer->StartTimer(1);
    game->Wait(round - 1);
    EventUtil::Tutorial::OnStartTutorial.Raise();
    game->Wait(5);
    EventUtil::Tutorial::OnStopTutorial.Raise();
    game->Wait(round - 1);
    EXPECT_THAT(heard, IsEmpty());
    game->Wait(2);

    // Each run starts the second clock, stops it at once and waits for longer than a round. One
    // "opponent" is expected from the two runs together, so one way of stopping lets the time run
    // out and the other silences it.
    for (const bool stopCounter : {false, true})
    {
        timer->StartTimer(2);
        timer->StopTimer(stopCounter);
        game->Wait(round + 1);
    }
    EXPECT_THAT(heard, ElementsAre("own", "opponent"));
}

TEST_F(CombatWidgets, PenaltiesOfTwoKindsInOneRoundEachPayOnce)
{
    Match().LocalEntity()->clashResult = MatchManagerModel{.np = true, .pa = 1};
    Match().RemoteEntity()->clashResult = MatchManagerModel{.dp = true, .pp = 2};
    const auto board = Add<CombatPointsAdvantagePenaltyUI>("CombatPointsAdvantagePenaltyUI");
    // Both setters are called for both sides, although each side has just one kind of penalty to
    // pay. A call that finds nothing to pay must leave the totals alone.
    for (const bool local : {true, false})
    {
        board->SetSkipPenalties(local);
        board->SetDefensePenalties(local);
    }
    const MatchManagerProgression& totals = Match().GetProgression();
    // Each side ends with one penalty of its own, and the cost is credited to the other side: the
    // 1 set on the local result shows up as the remote advantage, and the 2 set on the remote
    // result as the local points.
    EXPECT_THAT((std::array{totals.localPenalties, totals.localAdvantages, totals.localPoints}), ElementsAre(1, 0, 2));
    EXPECT_THAT((std::array{totals.remotePenalties, totals.remoteAdvantages, totals.remotePoints}),
                ElementsAre(1, 1, 0));
}

TEST_F(CombatWidgets, TheChanceGameSendsOneValueAndSettlesWhateverTheOpponentReports)
{
    std::vector<float> values;
    EventUtil::Combat::OnChanceSelected.Subscribe(canvas.Get(), [&](float value) { values.push_back(value); });
    Match().LocalEntity()->clashResult = MatchManagerModel{.rr = ResolutionMatch::Win, .sr = 2};
    Match().RemoteEntity()->clashResult = MatchManagerModel{.rr = ResolutionMatch::Lose, .sr = 2};
    const auto chance = Add<CombatChanceUI>("CombatChanceUI");

    for (const float reported : {0.5f, 1.f, -1000.f})
    {
        // The first of the three passes is the one that taps, as no value has been sent yet. The
        // later two let the time run out and must still send a value each, or the final count
        // would not reach 3.
        const bool presses = values.empty();
        chance->StartTask(chance->ShowChance());
        game->Wait(2);
        if (presses)
        {
            // As drawn, the scoring zones of a clash of grade index 2 take 0.8 of the track for the winner and 0.58 for
            // the other side.
            for (const auto& [bar, share] :
                 {std::pair(chance->LocalBar(), 0.8f), std::pair(chance->RemoteBar(), 0.58f)})
            {
                // The shares are ratios of two widths measured in the same world units, so the
                // scale of the panel cancels out.
                const float zone = bar->GetObject().Find("zone").As<Widget>()->WorldRect().Size().x;
                const float track = bar->GetObject().Find("track").As<Widget>()->WorldRect().Size().x;
                EXPECT_NEAR(zone / track, share, 0.005f);
            }
            Inspect("chance");
            // The marker keeps moving between this check and the tap, which is why the value sent
            // is later compared with 0.85 and not with 0.95. The second tap must not send another
            // value.
            Await("the middle", [&] { return chance->LocalBar()->Chance() > 0.95f; });
            game->Tap(Vec2(960, 100));
            game->Tap(Vec2(960, 100));
        }
        game->Wait(11);
        // The opponent's value is set just before the panel is told to hide. All three reports,
        // even one as far off as -1000, must let it close in time.
        Match().RemoteEntity()->model.cv = reported;
        chance->StartTask(chance->HideChance());
        Await("the panel to close", [&] { return !chance->IsActive(); }, 6);
    }
    ASSERT_EQ(values.size(), 3);
    EXPECT_GT(values[0], 0.85f);
}

TEST_F(CombatWidgets, EveryEmoteAndTextPlaysToItsEndAndThePickerWaitsForIt)
{
    Note(EventUtil::Emote::OnPlayComplete, "done");
    const std::vector<std::string> emotes = AvatarUtil::GetEmotes();
    // Lays the samples out in rows of eight. The counter lives inside the lambda, so each call
    // moves on by one place: index 9 is in column 1 of row 1, at x 130 + 236 = 366 and y 940 - 240
    // = 700.
    auto next = [&, count = 0](Vec2 size) mutable {
        const Ref<Widget> holder = Object::Create<Widget>("Place", canvas);
        holder->SetSize(size);
        holder->SetCanvasPosition(Vec2(130 + 236 * (count % 8), 940 - 240 * (count / 8)));
        ++count;
        return holder;
    };
    for (const std::string& id : emotes)
        AvatarUtil::CreateEmoteSample(id, true, true, next(Vec2(230)));
    AvatarUtil::CreateETextSample(AvatarUtil::GetETexts().front(), true, next({230, 100}));

    const auto picker = Add<CombatEmoteUI>("CombatEmoteUI");
    picker->OpenAction();
    game->Wait(0.7);
    Inspect("emotes");
    Note(EventUtil::Emote::OnSelected, "picked");
    const std::string own = AvatarManager::Instance()->CurrentAvatar()->content.tm->front();
    // Of two quick taps the first alone may count. The exact match on heard also shows that no
    // sample has finished yet, so the "done" events all fall into the wait that follows.
    game->Tap(own);
    game->Tap(own);
    EXPECT_THAT(heard, ElementsAre("picked"));

    game->Wait(3);
    // One for each emote and one for the text sample. Once they have come, the same emote can be
    // picked again.
    EXPECT_EQ(std::ranges::count(heard, "done"), emotes.size() + 1);
    game->Tap(own);
    EXPECT_EQ(heard.back(), "picked");
}
}
