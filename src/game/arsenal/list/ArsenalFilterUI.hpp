#pragma once

#include "game/arsenal/cards/ArsenalCards.hpp"

namespace Ferrowind
{
/// One situation's tab, with the badges of its hands. Its object is named "Tab <situation>".
class ArsenalFilterButtonUI : public Component
{
public:
    void Setup(Situation shown);
    void ValidateCards() { badges->Show(ArsenalCards::NoticesOf(ArsenalCards::Hand(situation))); }
    Situation GetSituation() const { return situation; }

    void Describe(Fields& fields) override;

private:
    void SelectAction(bool selected);

    Ref<Text> situationText;
    Ref<ArsenalBadgesUI> badges;
    Situation situation{};
};

/// The bar of situations below the arsenal's list. The collection has one more tab, for all of them at once.
class ArsenalFilterUI : public Component
{
public:
    void Setup(std::span<const Situation> situations);
    void ValidateCards();

    /// These two choose their view's first tab, and raise nothing.
    void NormalMode();
    void FilterMode();

    Ref<Toggle> Tab(Situation situation) const;

    void Describe(Fields& fields) override;

private:
    void SelectAllAction(bool selected);

    Ref<Widget> contentHolder;
    Ref<Toggle> arsenalFilterAllButtonUI;
    Ref<Button> filterModeButton;
    std::vector<Ref<ArsenalFilterButtonUI>> arsenalFilterButtonUIs;
};
}
