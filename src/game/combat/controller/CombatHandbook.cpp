/*
 * Turns the pages of a handbook that lies over the fight. A choice of screen, from the button here
 * or from elsewhere, reaches OnSelected, which notes it in `wanted` and leaves the work to a
 * single routine. TurnCR hides the old page, waits, and reads `wanted` afresh, so that of several
 * quick choices the last one counts. The same routine fades the fight's header out for a page and
 * in for `HomeScreen`.
 */
#include "game/combat/CombatView.hpp"
#include "game/combat/hud/CombatBars.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/tutorial/handbook/ZirazivodScreen.hpp"

namespace Ferrowind
{
namespace
{
// Serves OnSelected as the list of screens it heeds besides `HomeScreen`, and TurnCR as the source
// of file names: the tips page is "UI/_Screen/Zirazivod/ZirazivodTipsUI.xml".
const std::map<Screen, std::string> pages{{Screen::ZirazivodTutorialScreen, "ZirazivodTutorialUI"},
                                          {Screen::ZirazivodAboutScreen, "ZirazivodAboutUI"},
                                          {Screen::ZirazivodTipsScreen, "ZirazivodTipsUI"}};
}

/// Opens the handbook over a quick lesson, whose clock stands still meanwhile.
class CombatHandbook : public ControllerBase<CombatView, CombatModel>
{
public:
    void Describe(Fields& fields) override { DODU_HANDLERS(fields, ZirazivodAction); }

private:
    void OnStart() override { EventUtil::Screen::OnSelected.Subscribe(this, &CombatHandbook::OnSelected); }

    void ZirazivodAction()
    {
        EventUtil::Analytics::OnBtnClick.Raise("BtnZirazivod");
        EventUtil::Tutorial::OnStartTutorial.Raise();
        EventUtil::Screen::OnSelected.Raise(Screen::ZirazivodTutorialScreen, {});
    }

    void OnSelected(Screen selected, const Value&)
    {
        // `wanted` starts as `HomeScreen`, so going home from the fight itself ends here and
        // raises no OnStopTutorial.
        if (selected == wanted || (selected != Screen::HomeScreen && !pages.contains(selected)))
            return;
        wanted = selected;
        if (selected == Screen::HomeScreen)
            EventUtil::Tutorial::OnStopTutorial.Raise();
        // A turn still waiting for the old page to hide picks up the new `wanted` by itself; a
        // second routine beside it could open a second page.
        if (!turning.IsRunning())
            turning = StartRoutine(TurnCR());
    }

    /// Closes the open page, and then opens the one that is wanted by then.
    Routine TurnCR()
    {
        if (screen)
        {
            Future<> hidden;
            std::exchange(screen, nullptr)->Hide(hidden.Resolver());
            co_await hidden;
        }
        // The handbook's own header takes the place of the fight's while it is open.
        ShowFightHeader(wanted == Screen::HomeScreen);
        if (wanted == Screen::HomeScreen)
            co_return;
        const std::string address = "UI/_Screen/Zirazivod/" + pages.at(wanted) + ".xml";
        screen = ContentUtil::Instantiate<ZirazivodScreen>(address, Model().screenContentHolder);
        if (!screen)
        {
            OnSelected(Screen::HomeScreen, {});
            co_return;
        }
        screen->Show();
        screen->SetCombatMode();
    }

    void ShowFightHeader(bool shown)
    {
        constexpr float fadeSeconds = 0.25f;
        Widget& header = Model().combatHeaderUI->GetWidget();
        Tween::Kill(header);
        Tween::Fade(header, shown ? 1 : 0, fadeSeconds);
    }

    Ref<ZirazivodScreen> screen;
    Screen wanted = Screen::HomeScreen; ///< `HomeScreen` stands for the fight itself.
    RoutineHandle turning;
};

DODU_COMPONENT(CombatHandbook);
}
