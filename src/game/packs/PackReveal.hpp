#pragma once

#include "game/popups/PopupBaseModal.hpp"
#include "records/Json.hpp"

// The dialogs that show what the player has just been given. It is in the inventory by then.

namespace Ferrowind
{
class PopupPackItemGainedUI;
class UIAnimation;
struct CardData;

/// Each ends when the player has closed the dialog, and at once when there is nothing to show.
namespace Popups
{
/// The "rewards" record of an opened pack.
Routine RevealPack(Json rewards);

/// An "itemsAdded" record: each key holds one value, or a list of them.
Routine RevealItems(Json itemsAdded);
}

/// Base of the dialogs that put one prize after another on a stage, each until the player taps.
class PopupRevealModal : public PopupBaseAlphaModal
{
public:
    void Describe(Fields& fields) override;

protected:
    /// How long the stage takes to come; the first prize follows it.
    static constexpr float stageSeconds = animationSeconds / 2;

    void ShowAction() override;

    /// Runs `reveal` until it ends or the dialog closes.
    void Begin(Routine reveal, Action complete);
    void CloseAction();

    Ref<PopupPackItemGainedUI> CreateItem(const std::string& name, const Ref<Object>& parent) const;
    /// Shows an item that was made on the stage, and takes it away after a tap.
    Routine PresentCR(Ref<PopupPackItemGainedUI> item);

    Ref<Widget> stage;
    Ref<Widget> itemGainedContent;

private:
    void NextAction() { tapped = true; }

    Ref<UIAnimation> pulseAnimation;
    Ref<Widget> sparks;
    Template popupPackItemGained;
    Action completeCallback;
    bool tapped = false;
};

/// An opened pack: its prizes one by one, and then all together.
class PopupPackTime4Modal : public PopupRevealModal
{
public:
    Ref<PopupPackTime4Modal> Setup(const Json& packageOpen, Action complete = {});
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override { inAnimation &= !Input::WasPressed(); }
    Routine RevealCR(Json packageOpen);
    Routine ShowAmountCR(std::string name, int amount);
    Routine ShowTrainedCardCR(Json entry, int xpCard);
    Routine ShowPremiumCardCR(Json entry);
    Routine ShowSummaryCR();
    void BalanceSummary() const;

    Ref<Image> packImage;
    Ref<Widget> allItemsContent;
    Ref<Widget> allItemGainedContent;
    Ref<ScrollView> scroll;
    bool inAnimation = true; ///< The summary may scroll by itself, as the player has not touched it.
};

/// What a daily gift or an event has granted. It closes after the last item.
class PopupDailyGiftOpened1Modal : public PopupRevealModal
{
public:
    Ref<PopupDailyGiftOpened1Modal> Setup(const Json& itemsAdded, Action complete = {});

private:
    Routine RevealCR(Json itemsAdded);
};

/// Announces the pack that a new level has brought.
class PopupNewLevelPackModal : public PopupBaseModal
{
public:
    Ref<PopupNewLevelPackModal> Setup(const std::string& packName, Action close);
    void Describe(Fields& fields) override;

private:
    void CloseAction() { CloseWith(closeCallback); }

    Ref<Image> packImage;
    Action closeCallback;
};
}
