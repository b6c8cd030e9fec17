#pragma once

#include "engine/Api.hpp"
#include "game/core/Screen.hpp"

namespace Ferrowind
{
/// A bar of tabs that leads to neighbouring screens. Each screen that carries one marks its own tab.
class MenuTabsUI : public Component
{
public:
    void SelectedButton(int index) { buttons.at(index)->SetOnQuietly(true); }

    void Describe(Fields& fields) override { DODU_BIND(fields, buttons); }

protected:
    static void Open(Screen screen, const std::string& analyticsClick = {});

private:
    std::vector<Ref<Toggle>> buttons;
};

/// Settings (0), fight history (1) and the player's own profile (2).
class SettingMenuUI : public MenuTabsUI
{
public:
    void Describe(Fields& fields) override;

private:
    void SettingAction() { Open(Screen::SettingScreen, "BtnSettings"); }
    void OldCombatAction() { Open(Screen::OldCombatScreen, "BtnOldCombats"); }
    void ProfileAction();
};

/// Friends (0), emotes (1), quick-chat texts (2) and social-media texts (3).
class SocialMenuUI : public MenuTabsUI
{
public:
    void Describe(Fields& fields) override;

private:
    void FriendAction() { Open(Screen::FriendScreen); }
    void EmoteAction() { Open(Screen::EmoteScreen); }
    void ETextAction() { Open(Screen::ETextScreen); }
    void SocialMediaTextAction() { Open(Screen::SocialMediaTextScreen); }
};
}
