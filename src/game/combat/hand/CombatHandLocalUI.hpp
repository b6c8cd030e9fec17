#pragma once

#include "game/combat/hand/CombatHandUI.hpp"

namespace Ferrowind
{
/// The player's cards, fanned out along the bottom of the screen. `Show` deals them anew and slides them in. The hand
/// only moves cards: the controller hears the same events and tells the match.
class CombatHandLocalUI : public CombatHandUI
{
public:
    CombatHandLocalUI() : CombatHandUI(true) {}

    /// From left to right. The played one is null once it has left the screen.
    const std::vector<Ref<CombatCardHolderUI>>& Cards() const { return combatCardHolderUIs; }
    bool ShowingComplete() const { return showingComplete; }

    /// Lets the played card stay on the screen while the hand slides away.
    void SwapToBody();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void InitializeAnimation() override;
    void ShowAnimation(Action completeCallback) override;
    void HideAnimation(Action completeCallback) override;

    void Deal();
    Tween SlideTo(float y);
    void DisableCards();
    void OnCardSelected(Ref<CombatCardHolderUI> card);
    void OnCardDragStart(Ref<CombatCardHolderUI> card);
    void OnCardDragEnd(Ref<CombatCardHolderUI> card);
    void OnCardPlayed(Ref<CombatCardHolderUI> card);
    void OnNoCard();

    Ref<Widget> fan; ///< The cards' parent, as large as the screen.
    float baseLine = 0;
    std::vector<Ref<CombatCardHolderUI>> combatCardHolderUIs;
    bool showingComplete = false;
};
}
