#pragma once

#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
class HeaderBaseUI;
class ZirazivodMenuUI;

/// Base of the handbook's three screens, which open at home and over a quick lesson.
class ZirazivodScreen : public ProfileTemplate
{
public:
    /// Over a fight it leads back rather than home, and hides the fight behind it.
    void SetCombatMode();

    void Describe(Fields& fields) override;

protected:
    /// `ownTab` is the screen's place in the menu bar.
    explicit ZirazivodScreen(int ownTab) : tab(ownTab) {}

    void OnCreate() override;

private:
    void CloseAction();

    Ref<HeaderBaseUI> headerBaseUI;
    Ref<ZirazivodMenuUI> zirazivodMenuUI;
    int tab;
};
}
