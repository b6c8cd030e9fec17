/*
 * Runs the handbook's three screens, their menu bar, and the popups for a topic and for the
 * history. The base screen fetches the header, listens to its close event and marks its own tab on
 * creation; the topic and tip screens then fill their lists from the translations when they start.
 * Picking a topic opens its page, and picking the one that the tour points at also completes the
 * tour. The tour's progress is asked from the tutorial flags each time and not stored here.
 */
#include "game/tutorial/handbook/ZirazivodScreen.hpp"

#include "base/Strings.hpp"
#include "game/core/EventUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/MenuTabs.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "game/tutorial/handbook/HeaderBaseUI.hpp"

namespace Ferrowind
{
/// Guides (0), tips (1), about (2), and the subscription, which has no screen.
class ZirazivodMenuUI : public MenuTabsUI
{
public:
    void Describe(Fields& fields) override
    {
        MenuTabsUI::Describe(fields);
        DODU_HANDLERS(fields, TutorialAction, TipsAction, AboutAction, SubscriptionAction);
    }

private:
    void TutorialAction() { Open(Screen::ZirazivodTutorialScreen); }
    void TipsAction() { Open(Screen::ZirazivodTipsScreen); }
    void AboutAction() { Open(Screen::ZirazivodAboutScreen); }
    void SubscriptionAction() { SelectedButton(3); }
};

void ZirazivodScreen::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, zirazivodMenuUI);
}

void ZirazivodScreen::OnCreate()
{
    ProfileTemplate::OnCreate();
    // Kept for SetCombatMode, which uses it without a check.
    headerBaseUI = header->GetComponent<HeaderBaseUI>();
    headerBaseUI->OnClose.Subscribe(this, &ZirazivodScreen::CloseAction);
    zirazivodMenuUI->SelectedButton(tab);
}

// May be called only after OnCreate, which fetches the header.
void ZirazivodScreen::SetCombatMode()
{
    // Opaque, so that the fight going on behind it does not show through its pages.
    headerBaseUI->Setup(HeaderBaseUI::Button::Back);
    body->Shape().fill.a = 1;
    body->Shape().fillBottom.reset();
}

void ZirazivodScreen::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}

/// Shows one of the handbook's pages, which fills in its examples when it becomes active.
class PopupZirazivodTutorialModal : public PopupBaseAlphaModal
{
public:
    /// Pages count from 0.
    void Setup(int numPage, const std::string& titleName)
    {
        title->SetText(Strings::Upper(titleName));
        // Sets every page and not just the chosen one, so a page left active before is switched
        // off. A number without a page leaves them all hidden.
        for (int page = 0; page < std::ssize(pages); ++page)
            pages[page]->SetActive(page == numPage);
        Analytics::Report("OpenZirazivodSection", {{"sectionNumber", numPage}});
    }

    void Describe(Fields& fields) override
    {
        PopupBaseAlphaModal::Describe(fields);
        DODU_BIND(fields, title, pages);
    }

private:
    Ref<Text> title;
    std::vector<Ref<Widget>> pages;
};

/// A short history of the sport; all of it is in the template.
class PopupZirazivodHistory : public PopupBaseAlphaModal
{
};

/// One numbered topic. Its object is named "Topic <number>".
class ZirazivodButtonUI : public Component
{
public:
    using Callback = std::function<void(int num, const std::string& title)>;

    // The number has to be 1 or more, because it is also used to index the icons. The callback is
    // kept and gets the same number back on a press.
    void Setup(int number, std::string info, Callback pressed)
    {
        num = number;
        btnPressed = std::move(pressed);
        GetObject().SetName(fmt::format("Topic {}", num));
        countText->SetText(std::to_string(num));
        infoText->SetText(std::move(info));
        // Topic 1 takes the icon at index 0. With four icons, topic 5 keeps the one from the
        // template.
        if (num <= std::ssize(icons))
            icon->SetIcon(icons[num - 1]);
    }

    void Describe(Fields& fields) override
    {
        DODU_BIND(fields, countText, infoText, icon);
        DODU_SETTINGS(fields, icons);
        DODU_HANDLERS(fields, ClickBtn);
    }

private:
    void ClickBtn()
    {
        // Calling an empty std::function throws, so a button without a callback ignores the press.
        // The title handed on is the text on the button at that moment.
        if (btnPressed)
            btnPressed(num, infoText->GetText());
    }

    Ref<Text> countText;
    Ref<Text> infoText;
    Ref<Icon> icon;
    std::vector<std::string> icons; ///< In the order of the topics.
    Callback btnPressed;
    int num = 0;
};

/// The list of topics. It is also the last stop of a new player's tour, which points at the page on fatigue.
class ZirazivodTutorialUI : public ZirazivodScreen
{
public:
    ZirazivodTutorialUI() : ZirazivodScreen(0) {}

    void Describe(Fields& fields) override
    {
        ZirazivodScreen::Describe(fields);
        DODU_BIND(fields, tutorialBtnContent, zirazivodButtonUI);
    }

private:
    static constexpr int tourTopic = 4;

    // The tour has its turn here after the rank step is finished and until this step is. Both
    // flags are read on each call, so the answer changes once FinishTourCR has done its work.
    static bool IsTourDue()
    {
        return !TutorialUtil::TutorialFinished(Tutorial::ZirazivodFinger) &&
               TutorialUtil::TutorialFinished(Tutorial::RankFinger);
    }

    // Makes one button for each translated topic, numbered from 1 in the order of the group, and
    // then starts the tour if it is due. An empty group makes no buttons and starts no tour.
    void OnStart() override
    {
        int num = 0;
        Ref<Widget> handTarget;
        for (const auto& [key, title] : LanguageManager::Instance()->GetTranslationGroup("zirazivod_tutorials"))
        {
            const auto button = zirazivodButtonUI.Instantiate<ZirazivodButtonUI>(tutorialBtnContent);
            button->Setup(++num, title, std::bind_front(&ZirazivodTutorialUI::TutorialSelected, this));
            // Stays empty when there are fewer than four topics.
            if (num == tourTopic)
                handTarget = button->GetWidget();
        }
        if (num > 0 && IsTourDue())
            StartRoutine(WelcomeCR(handTarget));
    }

    // The target is taken by value, because a reference could dangle once the coroutine has been
    // suspended. The hand appears only after the guide has been awaited, and without a target the
    // guide is all there is.
    Routine WelcomeCR(Ref<Widget> handTarget)
    {
        co_await ShowGuide(Guide::TutorialZirazivodWelcome1Modal);
        if (!handTarget)
            co_return;
        // Beside its button the hand would lie on another topic, so it stands inside.
        handTooltip = TutorialUtil::CreatePointingHand(handTarget, PointFrom::Right);
        if (handTooltip)
            handTooltip->GetWidget().SetAnchors(Vec2(0.5f), Vec2(0.5f));
    }

    void TutorialSelected(int num, const std::string& title)
    {
        // Has to ask before the flag is set: once the tour is finished, picking the same topic
        // just opens its page.
        if (num == tourTopic && IsTourDue())
            StartTask(FinishTourCR());
        // Topics count from 1 and pages from 0, so topic 4 opens page 3.
        ShowModal<PopupZirazivodTutorialModal>()->Setup(num - 1, title);
    }

    // Waits for the step to be recorded before it takes the hand away. There may be no hand, if
    // the topic was picked before one was made.
    Routine FinishTourCR()
    {
        co_await TutorialUtil::Finish(Tutorial::ZirazivodFinger);
        if (handTooltip)
            handTooltip->DestroyObject();
    }

    Ref<Widget> tutorialBtnContent;
    Template zirazivodButtonUI;
    Ref<TooltipPointingHandUI> handTooltip;
};

/// One numbered tip.
class ZirazivodTipInfoUI : public Component
{
public:
    void Setup(std::string num, std::string info)
    {
        countText->SetText(std::move(num));
        infoText->SetText(std::move(info));
    }

    void Describe(Fields& fields) override { DODU_BIND(fields, countText, infoText); }

private:
    Ref<Text> countText;
    Ref<Text> infoText;
};

/// The list of tips.
class ZirazivodTipsUI : public ZirazivodScreen
{
public:
    ZirazivodTipsUI() : ZirazivodScreen(1) {}

    void Describe(Fields& fields) override
    {
        ZirazivodScreen::Describe(fields);
        DODU_BIND(fields, zirazivodTipInfoUI, tipsContent);
    }

private:
    void OnStart() override
    {
        // Raised before use, so the first tip is number 1. The numbers follow the order of the
        // translation group and are not part of the texts.
        int num = 0;
        for (const auto& [key, tip] : LanguageManager::Instance()->GetTranslationGroup("zirazivod_hints"))
            zirazivodTipInfoUI.Instantiate<ZirazivodTipInfoUI>(tipsContent)->Setup(std::to_string(++num), tip);
    }

    Template zirazivodTipInfoUI;
    Ref<Widget> tipsContent;
};

/// Offers the history of the sport.
class ZirazivodAboutUI : public ZirazivodScreen
{
public:
    ZirazivodAboutUI() : ZirazivodScreen(2) {}

    void Describe(Fields& fields) override
    {
        ZirazivodScreen::Describe(fields);
        DODU_HANDLERS(fields, OpenBjjHistory);
    }

private:
    void OpenBjjHistory() { ShowModal<PopupZirazivodHistory>(); }
};

DODU_COMPONENT(ZirazivodMenuUI);
DODU_COMPONENT(PopupZirazivodTutorialModal);
DODU_COMPONENT(PopupZirazivodHistory);
DODU_COMPONENT(ZirazivodButtonUI);
DODU_COMPONENT(ZirazivodTutorialUI);
DODU_COMPONENT(ZirazivodTipInfoUI);
DODU_COMPONENT(ZirazivodTipsUI);
DODU_COMPONENT(ZirazivodAboutUI);
}
