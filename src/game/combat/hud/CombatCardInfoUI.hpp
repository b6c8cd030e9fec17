#pragma once

#include "engine/Api.hpp"
#include "records/CardData.hpp"

namespace Ferrowind
{
class CombatCardHolderUI;

/// What a card does at one level of success.
class CombatCardInfoTableRowUI : public Component
{
public:
    void Setup(const CardResolutionData& resolution);
    void Describe(Fields& fields) override;

private:
    Ref<Widget> chanceImage;
    Ref<Widget> positionImage;
    Ref<Text> situationText;
    Ref<Text> proText;
    Ref<Text> conText;
};

/// The levels of success of one card, best first.
class CombatCardInfoTableUI : public Component
{
public:
    void Setup(const CardData& card);

    /// Slides in from the right, and out again.
    void ShowAction(const CardData& card);
    void HideAction() { Slide(false); }

    void Describe(Fields& fields) override { DODU_BIND(fields, combatCardInfoTableRowUIs); }

private:
    void Slide(bool in);

    std::vector<Ref<CombatCardInfoTableRowUI>> combatCardInfoTableRowUIs;
};

/// Shows that table for the card that the player has raised, unless they have switched it off. Lessons have none.
class CombatCardInfoUI : public Component
{
public:
    void Show();
    void Hide();
    void ToggleAction();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void ShowCardInfo();

    Ref<Button> button;
    Ref<CombatCardInfoTableUI> combatCardInfoTableUI;
    Color enableColor;
    Color disableColor;
    Ref<CombatCardHolderUI> combatCardHolderUI;
    bool handIsOut = false;
};
}
