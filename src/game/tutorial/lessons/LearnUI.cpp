/*
 * Runs the learning screen: the lesson cards, the start of a chosen lesson, and the ending when
 * the player comes back from one. A card announces its lesson by an event; the screen hears it,
 * prepares the match and loads the combat scene. The lesson just played returns through
 * SetParameter, which has to come before OnStart, where it decides between the ending and a plain
 * visit. Another event then makes the cards read their progress again, and a hand points to the
 * next step.
 */
#include "game/tutorial/lessons/LearnUI.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "fight/opponent/LessonRounds.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/packs/PackItems.hpp"
#include "game/packs/PackReveal.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "game/tutorial/dialogs/TutorialStepModal.hpp"
#include "texts/common.hpp"
#include "texts/ftue.hpp"
#include "texts/learn.hpp"

namespace Ferrowind
{
using TutorialUtil::TutorialFinished;

namespace
{
using Reward = std::optional<RuleProgressionTutorialData>;

// Finds the rule row whose name equals the enumerator's, so the two spellings must match. A lesson
// without a row gives an empty reward, which IsPack and IsCurrency both answer with false.
Reward RewardOf(Tutorial lesson)
{
    const auto& rows = RuleManager::RulesData().progressionRules->tutorialProgression;
    const auto row = std::ranges::find(rows, EnumName(lesson), &RuleProgressionTutorialData::name);
    return row == rows.end() ? Reward() : *row;
}

bool IsPack(const Reward& reward)
{
    return reward && reward->reward == "Pack";
}

bool IsCurrency(const Reward& reward)
{
    return reward && (reward->reward == "CK" || reward->reward == "PD" || reward->reward == "TK");
}

// Reads the reward without a check, so IsCurrency must have said yes first. "CK" looks up the key
// "ck".
std::string CurrencySign(const Reward& reward)
{
    return LanguageManager::Instance()->GetTranslation("shop", Strings::Lower(reward->reward));
}

void ShowPack(const Reward& reward, const Ref<Image>& image)
{
    image->SetActive(IsPack(reward));
    if (IsPack(reward))
        TextureUtil::LoadPackSprite(Strings::Upper(reward->value), image);
}

// A pack gets a sentence for one item, a currency one with its amount in words, and any other
// reward or none an empty text.
std::string LessonEndText(const Reward& reward)
{
    if (IsPack(reward))
        return Texts::learn::lesson_end_token(1);
    // A sentence names the currency in words; the icon alone reads as a missing word.
    if (!IsCurrency(reward))
        return "";
    // The rules hold the amount as text; one that is not a number counts as 0.
    const auto amount = static_cast<int>(Numbers::ParseInteger(reward->value).value_or(0));
    return Texts::learn::lesson_end_currency_token(
        PackUtil::AmountText(PackUtil::CurrencyItem(reward->reward), amount));
}

// A missing setting leaves the lesson at its current value, whereas an unknown name makes value()
// throw.
void ReadLesson(Fields& fields, std::string_view setting, Tutorial& lesson)
{
    if (const auto name = fields.Read<std::string>(setting))
        lesson = ParseEnum<Tutorial>(*name).value();
}
}

DODU_COMPONENT(LearnCardUI);
DODU_COMPONENT(LearnUI);

void LearnCardUI::Describe(Fields& fields)
{
    DODU_BIND(fields, selectButton, completeMark, lockMark, rewardHolder, packImage, currencyText);
    DODU_HANDLERS(fields, SelectAction);
    ReadLesson(fields, "tutorial", tutorial);
    ReadLesson(fields, "dependency", dependency);
}

void LearnCardUI::OnCreate()
{
    // The event brings later changes; the direct call below gives the card its first state.
    EventUtil::Tutorial::OnReturnTutorial.Subscribe(this, &LearnCardUI::VerifyComplete);
    VerifyComplete();
}

// Derives the whole look of the card from the stored progress, so it can run any number of times.
// It sets every mark both ways, and nothing is left over from an earlier run.
void LearnCardUI::VerifyComplete()
{
    const bool isOpen = TutorialFinished(dependency);
    // A lesson counts as complete only while its dependency is finished too, so a card never shows
    // the lock and the completion mark together.
    const bool isComplete = isOpen && TutorialFinished(tutorial);
    selectButton->SetInteractable(isOpen);
    lockMark->SetActive(!isOpen);
    completeMark->SetActive(isComplete);

    const Reward reward = RewardOf(tutorial);
    // The holder disappears once the lesson is complete or when the reward is neither a pack nor a
    // currency. The image and text below are set in any case.
    rewardHolder->SetActive(!isComplete && (IsPack(reward) || IsCurrency(reward)));
    ShowPack(reward, packImage);
    // A currency shows its sign and amount; for a pack the text stands for one piece beside the
    // image.
    currencyText->SetText(IsCurrency(reward)
                              ? CurrencySign(reward) + " " + Texts::common::plus_value_token(reward->value)
                              : Texts::common::plus_value_token(1));
}

void LearnCardUI::SelectAction()
{
    Analytics::Report("StartedLearning", {{"LearningSection", EnumName(tutorial)}});
    EventUtil::Tutorial::OnSelectTutorial.Raise(tutorial, dependency);
}

void LearnUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, backButton, homeButton, learnCardsArray);
    DODU_HANDLERS(fields, QuickMatchAction, CloseAction, BackAction);
}

void LearnUI::SetParameter(const Value& parameter)
{
    // Opening the screen without a lesson, or with a parameter of another type, gives None.
    tutorialFinished = parameter.As<Tutorial>().value_or(Tutorial::None);
}

void LearnUI::OnStart()
{
    EventUtil::Tutorial::OnSelectTutorial.Subscribe(this, [this](Tutorial tutorial, Tutorial dependency) {
        // A tap is dropped while another lesson is being prepared or a scene is loading, so two
        // quick taps cannot set up two matches.
        if (!starting.IsRunning() && !RouteManager::Instance()->IsLoading())
            starting = StartTask(PVTAction(tutorial, dependency));
    });
    // A plain visit carries None, which has to count as finished here, or it would run the ending
    // for no lesson.
    if (!TutorialFinished(tutorialFinished))
    {
        StartTask(EndLesson());
        return;
    }
    // A lesson played again has been rewarded already; the cards only look again.
    if (tutorialFinished != Tutorial::None)
        EventUtil::Tutorial::OnReturnTutorial.Raise();
    PointTheWay();
}

// The order matters: the lesson must be opened first, then the surroundings and the match are set,
// and the scene loads only when the match is ready. If the opening is refused, the player stays on
// this screen and no match is set up.
Routine LearnUI::PVTAction(Tutorial tutorial, Tutorial dependency)
{
    const BusyDialog busy;
    if (!co_await MatchManagerProgression::OpenLessonCR(tutorial))
        co_return;
    const auto [situation, position] = LessonStart(tutorial);
    TutorialManager::Instance()->SetEnviroments({.situation = situation, .position = position});
    MatchManager::Instance()->PVTMatch(tutorial, dependency);
    co_await MatchManager::Instance()->ReadyToPlay();
    LogFighters();
    RouteManager::Instance()->LoadScene(Routes::CombatScene, {true});
}

// Congratulates first, and only after the button is pressed records the lesson and reveals its
// pack. The reward is looked up once and kept by value, so it stays valid across the waits.
Routine LearnUI::EndLesson()
{
    const Reward reward = RewardOf(tutorialFinished);
    const auto dialog = TutorialStepModal::Open("TutorialLessonEndModal");
    dialog->Box().Say(Texts::learn::congratulation_token(), LessonEndText(reward));
    ShowPack(reward, dialog->GetObject().Find("rewardImage").As<Image>());
    ReportLesson();
    co_await dialog->AwaitButton();
    dialog->Hide();

    const BusyDialog busy;
    const Json reply = co_await TutorialManager::Instance()->FinishTutorial(tutorialFinished);
    // Hidden by hand, because the object lives until the coroutine ends and the reveal and the
    // guide still follow.
    busy.Hide();
    // The rules say whether a pack is due, but its content comes from the reply, so both are
    // needed for the reveal.
    if (IsPack(reward) && reply.contains("rewards"))
        co_await Popups::RevealPack(JsonAt(reply, "rewards"));
    // Raised after the lesson has been recorded, because the cards read the finished lessons anew.
    EventUtil::Tutorial::OnReturnTutorial.Raise();

    // After the first lesson the guide leads on to sparring, with another text for a player who
    // has sparred already. A pack as the reward takes its place.
    if (tutorialFinished == Tutorial::LearnFirst && !IsPack(reward))
    {
        const bool hasSparred = TutorialFinished(Tutorial::Sparring);
        co_await ShowGuide(Guide::TutorialHome3Modal, {},
                           hasSparred ? Texts::ftue::pratice_with_sparring_made_token() : Texts::ftue::pratice_token());
    }
    PointTheWay();
}

// Runs before the lesson is recorded, so it goes by the lesson just played and not by its stored
// flag.
void LearnUI::ReportLesson() const
{
    if (tutorialFinished == Tutorial::LearnFirst)
    {
        Analytics::ReportTutorialStep(2, "TutorialStep2");
        if (TutorialFinished(Tutorial::Sparring))
            Analytics::ReportTutorialStep(-2, "TutorialFinished");
    }
    // The last card in the array stands for the end of the course, so its order matters, and the
    // array must not be empty.
    if (tutorialFinished == learnCardsArray.back()->GetTutorial())
        Analytics::Report("LearningComplete", {{"Completed", true}});
}

void LearnUI::LogFighters()
{
    for (const bool isLocal : {true, false})
    {
        const Ref<MatchManagerEntity> side = MatchManager::Instance()->Entity(isLocal);
        // A side without a fighter or an avatar is skipped, and the other is still logged.
        if (!side || !side->model.at)
            continue;
        const AvatarData& avatar = *side->model.at;
        const AvatarAttributeData& at = avatar.content.at;
        SystemUtil::Log<LearnUI>(
            fmt::format("---- {} side, round {} ----", isLocal ? "local" : "remote", side->model.rd));
        SystemUtil::Log<LearnUI>(
            fmt::format("{}: level {}, body {}, gender {}, technique {}, flexibility {}, strength {}, "
                        "resistance {}, energy {}",
                        AvatarUtil::AvatarName(avatar), avatar.content.lv, avatar.content.tp, avatar.content.gd, at.tc,
                        at.fl, at.st, at.rs, at.en));
    }
}

// Points at the first step not yet done: the first lesson, then sparring through the back button,
// then the unlocking of matches through the home button. With all three done no hand appears.
void LearnUI::PointTheWay()
{
    if (!TutorialFinished(Tutorial::LearnFirst))
        handTooltip =
            TutorialUtil::CreatePointingHand(learnCardsArray.front()->GetObject().Find("HandPlace").As<Widget>());
    else if (!TutorialFinished(Tutorial::Sparring))
        handTooltip = TutorialUtil::CreatePointingHand(backButton, PointFrom::Below);
    else if (!TutorialFinished(Tutorial::PVPUnlocked))
        handTooltip = TutorialUtil::CreatePointingHand(homeButton, PointFrom::Left);
}

void LearnUI::QuickMatchAction()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnQuickMatch");
    RouteManager::Instance()->LoadScene(Routes::LobbyScene, {TypeMatch::PVL});
}

void LearnUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
    // There is no hand when every step was done or when the ending has not reached it yet.
    if (handTooltip)
        handTooltip->GetObject().Destroy();
}

void LearnUI::BackAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::MatchScreen, {});
}
}
