#pragma once

#include "game/arsenal/cards/ArsenalCardHolderUI.hpp"
#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
class ArsenalCardMenuUI;
class ArsenalFilterUI;
class ArsenalInfoUI;
class ArsenalListUI;
class ArsenalSwapUI;

/// The arsenal screen: the current avatar's hands, or the whole collection. Its widgets report through
/// `EventUtil::Arsenal`; it opens the panels, runs the card actions and then has everything show the new state.
class ArsenalUI : public ProfileTemplate
{
public:
    void Describe(Fields& fields) override;

private:
    friend class ArsenalGuide;
    using Tile = Ref<ArsenalCardHolderUI>;

    void OnStart() override;
    void AddListeners();

    void CloseAction();
    void AllAction();
    void OnArsenalListUIValueChange() { CloseMenu(); }

    void ShowHands();
    void SituationCards();
    void OnSituationSelected(Situation selected);
    void OnPositionSelected(Position selected);
    void OnAllSelected();

    void OnCardSelected(Tile tile);
    void CloseMenu();
    void DismissMenu();
    void OpenInfo(Tile tile);
    void OpenSwap(const CardData& card);
    Routine PreviewCR(CardPtr card);

    Routine ActCR(Task<bool> action);
    void Refresh();
    void SetAllButton();

    Ref<ArsenalListUI> arsenalListUI;
    Ref<ArsenalFilterUI> arsenalFilterUI;
    Ref<ArsenalBadgesUI> allBadges;
    Ref<Widget> contentHolder;
    Ref<Text> listTitle;
    Ref<Widget> menuHolder;
    Ref<Widget> allButtonUI;

    Ref<ArsenalCardMenuUI> arsenalCardMenuUI;
    Ref<ArsenalSwapUI> arsenalSwapUI;
    Ref<ArsenalInfoUI> arsenalInfoUI;
    Situation situation = Situation::Standing;
    Position position = Position::All;
    bool normalMode = true; ///< The hands, not the collection.
};
}
