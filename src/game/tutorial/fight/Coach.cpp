/*
 * Gives lessons the fight's hand and lets the player play a lifted card. LiftToPlay runs first and
 * may leave its fade going in `lifting`; AwaitPlay then takes the first lifted card and waits
 * until it no longer takes input. Dismiss ends this from outside, whatever step is running.
 */
#include "game/tutorial/fight/Coach.hpp"

#include "game/combat/CombatModel.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "records/rules/CardRules.hpp"

namespace Ferrowind
{
void Coach::OnCreate()
{
    model = GetComponent<CombatModel>();
    lifts = GetObject().AddComponent<CardLifts>();
}

void Coach::Dismiss()
{
    // Before the release, so that no running step lifts cards again or goes on once its dialog
    // hides.
    StopAllRoutines();
    lifts->Release();
    for (const Ref<TutorialBaseModal>& dialog : TutorialManager::Instance()->OpenModals())
        dialog->Hide();
}

CombatHandLocalUI& Coach::Hand() const
{
    return *model->combatHandLocalUI;
}

HeldCards Coach::CardsOfType(CardType type) const
{
    HeldCards cards = Hand().Cards();
    // Null entries go too, so callers may use each card without a test.
    std::erase_if(cards,
                  [type](const auto& card) { return !card || CardUtil::GetTypeNormalized(card->Type()) != type; });
    return cards;
}

void Coach::AllowInput(bool allow) const
{
    for (const Ref<CombatCardHolderUI>& card : Hand().Cards())
    {
        if (!card)
            continue;
        card->EnableSelect(allow);
        card->EnableDrag(allow);
    }
}

Routine Coach::LiftToPlay(HeldCards cards, Ref<HolderLayer> layer, CardLifts::Pose pose)
{
    lifting = StartRoutine(lifts->Lift(std::move(cards), std::move(layer), pose));
    // The second condition ends the wait if the lift finishes without any card on the layer.
    co_await Until([this] { return !lifts->Lifted().empty() || !lifting.IsRunning(); });
}

Routine Coach::AwaitPlay(Ref<TutorialStepModal> dialog)
{
    if (lifts->Lifted().empty())
    {
        AllowInput(true);
        co_return;
    }
    const Ref<CombatCardHolderUI> card = lifts->Lifted().front();
    const Ref<Object> hint =
        Content::Current().LoadTemplate("Manager/Tutorial/DragHint.xml").Instantiate(card->GetObject());
    card->EnableDrag(true);
    // The box keeps beside the card while it rises into place, and stays put once the card is taken.
    co_await Until([this, card] { return !lifting.IsRunning() || card->IsDragged() || !card->TakesInput(); });
    dialog->HoldStill();
    co_await Until([card] { return !card->TakesInput(); });
    // The hint is a child of the card and would otherwise stay on it after the play.
    hint->Destroy();
    lifts->Forget();
}
}
