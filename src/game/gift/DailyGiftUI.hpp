#pragma once

#include "game/popups/PopupBaseModal.hpp"

namespace Ferrowind
{
class TooltipPointingHandUI;
struct DailyGiftUserData;

/// One day of the run of gifts.
class DailyGiftCardUI : public Component
{
public:
    enum class State
    {
        Claimed = -1, ///< Also the present day when it cannot be claimed at all.
        Future,
        Waiting,
        Claimable,
        Lost ///< The run will have lapsed before its turn.
    };

    /// Days count from 1.
    static State StateOf(int day, const DailyGiftUserData& userData);

    void Setup(int day, const DailyGiftUserData& userData, Action claim);
    void Describe(Fields& fields) override;

private:
    void ClaimAction() { Invoke(claimCallback); }
    Routine CountTime(std::int64_t left);

    Ref<Text> dayCountText;
    Ref<Image> iconImg;
    Ref<Text> quantityIconText;
    Ref<Text> quantityText;
    Ref<Widget> claimBtn;
    Ref<Text> timeText;
    Ref<Widget> claimedText;
    Ref<Widget> invalidDailyGift;
    Ref<Widget> claimDailyGift;
    Action claimCallback;
};

/// The whole run, in which the player claims the day's gift.
class PopupDailyGift1Modal : public PopupBaseAlphaModal
{
public:
    void Describe(Fields& fields) override;

    /// It is about to close for the shop.
    Event<> leftForShop;

private:
    void OnStart() override { StartTask(SetProperties()); }
    Routine SetProperties();
    void PopulateDailyGifts(const DailyGiftUserData& userData);
    Routine ClaimActiveDailyGift();
    Routine ResetDailyGift();
    void NoAdShopAction();

    Template dailyGiftCardUI;
    Ref<Widget> dailyGiftCardContent;
};

/// The home screen's button, which is marked while a gift can be claimed.
class HomeDailyGiftUI : public Component
{
public:
    void Describe(Fields& fields) override;

    /// The player is back from the dialog.
    Event<> closed;

private:
    void OnStart() override;
    Routine SetProperties();
    void CheckDailyGiftAvailability(const DailyGiftUserData& userData);
    Routine AwaitNextGift(std::int64_t due);
    void OpenDailyGift();
    Routine CheckDailyGiftClosed(Ref<PopupDailyGift1Modal> dialog);

    Ref<Widget> newDailyGiftIcon;
    Ref<TooltipPointingHandUI> handTooltip;
    RoutineHandle nextGift;
};
}
