#pragma once

#include "game/arsenal/cards/ArsenalCardHolderUI.hpp"

namespace Ferrowind
{
/// The switch between a situation's top and bottom hands, each with its badges.
class ArsenalPositionUI : public Component
{
public:
    /// It is hidden for `All`.
    void Setup(Situation situation, Position position);
    void Describe(Fields& fields) override;

private:
    void TopAction(bool on);
    void BottonAction(bool on);

    Ref<Toggle> topButton;
    Ref<Toggle> bottomButton;
    Ref<ArsenalBadgesUI> topBadges;
    Ref<ArsenalBadgesUI> bottomBadges;
};

/// The cards of one situation under its name.
class ArsenalGroupUI : public Component
{
public:
    /// With `all` it shows the collection, and otherwise the hand.
    void Setup(Situation shown, Position side, bool all);
    void Refresh();

    const std::vector<Ref<ArsenalCardHolderUI>>& ArsenalCardHolderUIs() const { return list; }
    void Describe(Fields& fields) override;

private:
    void SelectAction();

    Ref<Text> situationText;
    Ref<Widget> contentHolder;
    Ref<ArsenalPositionUI> arsenalPositionUI;
    std::vector<Ref<Widget>> positionMarks;
    Color normalColor;
    Color allColor;

    Situation situation{};
    Position position{};
    std::vector<Ref<ArsenalCardHolderUI>> list;
};

/// The arsenal's scrolling list: a group for each situation that it is asked to show.
class ArsenalListUI : public Component
{
public:
    /// Replaces what it showed, or was still building.
    void Setup(std::vector<Situation> situations, Position position, bool all);

    /// After a card has changed; the tiles stay where they are.
    void Refresh();
    /// After the hand has changed: the same situations anew, scrolled as far as they were.
    void Rebuild();

    /// Null when no tile shows that card.
    Ref<ArsenalCardHolderUI> FindTile(std::string_view itemId) const;

    void Describe(Fields& fields) override;

private:
    ScrollView& View() const { return *GetComponent<ScrollView>(); }
    void Clear();
    void AddGroup(Situation situation);
    Routine SetupCR();
    void SelectAction();

    Ref<Widget> contentHolder;
    std::vector<Situation> shownSituations;
    Position shownPosition{};
    bool showsAll = false;
    std::vector<Ref<ArsenalGroupUI>> list;
    RoutineHandle setupCR;
};
}
