#pragma once

#include "game/popups/PopupBaseModal.hpp"
#include "records/PlayerData.hpp"
#include "records/ProductData.hpp"

// The dialogs that offer a pack, a way to open one sooner, or another product. What a choice does is up to whoever
// opened them.

namespace Ferrowind
{
/// Base of the dialogs that show a pack and list what it may hold.
class PopupPackContentsModal : public PopupBaseModal
{
public:
    void Describe(Fields& fields) override;

protected:
    void ShowPack(const RulePackTypeData& pack, const std::string& premiumText);

private:
    Ref<Text> titlePackName;
    Ref<Image> packImage;
    Ref<Widget> itemsContent;
    Template popupPackItem;
};

/// A locked pack: start its timer, or pay to open it now.
class PopupPackTime1Modal : public PopupPackContentsModal
{
public:
    Ref<PopupPackTime1Modal> Setup(const PlayerPackData& pack, Action time, Action token);
    void Describe(Fields& fields) override;

private:
    void TimeAction() { CloseWith(timeCallback); }
    void TokenAction() { StartRoutine(ConfirmCR()); }
    Routine ConfirmCR();

    Ref<Text> unlockText;
    Ref<Text> tokenText;
    Action timeCallback;
    Action tokenCallback;
};

/// A pack that has to wait: it shows the time left, and the price of not waiting, which falls with it.
class PopupPackTime3Modal : public PopupBaseModal
{
public:
    Ref<PopupPackTime3Modal> Setup(PlayerPackPtr pack, Action token);
    void Describe(Fields& fields) override;

private:
    void TokenAction() { CloseWith(tokenCallback); }
    void OnUpdate() override;

    Ref<Text> titlePackName;
    Ref<Image> packImage;
    Ref<Text> messageText;
    Ref<Gauge> timeBar;
    Ref<Text> tokenText;
    PlayerPackPtr packData;
    Action tokenCallback;
};

/// The same with a video that shortens the wait. The callback runs once that has been earned.
class PopupPackTime2Modal : public PopupPackTime3Modal
{
public:
    Ref<PopupPackTime2Modal> Setup(const PlayerPackPtr& pack, Action video, Action token);
    void Describe(Fields& fields) override;

private:
    void VideoAction() { StartRoutine(VideoCR()); }
    Routine VideoCR();

    Ref<Button> videoAdsButton;
    Ref<Text> videoAdsCountText;
    Action videoCallback;
};

/// A pack of the shop.
class PopupPackTime5Modal : public PopupPackContentsModal
{
public:
    Ref<PopupPackTime5Modal> Setup(const std::string& buyText, const RulePackTypeData& pack, Action buy, Action cancel);
    void Describe(Fields& fields) override;

private:
    void BuyAction() { CloseWith(buyCallback); }
    void CloseAction() { CloseWith(cancelCallback); }

    Ref<Text> buyTokenText;
    Action buyCallback;
    Action cancelCallback;
};

/// Any other product of the shop.
class PopupShopItemBuyConfirmation : public PopupBaseModal
{
public:
    Ref<PopupShopItemBuyConfirmation> Setup(const std::string& title, const ProductData& product,
                                            const std::string& info, const std::string& buyText, Action buy,
                                            Action cancel);
    void Describe(Fields& fields) override;

private:
    void BuyAction() { CloseWith(buyCallback); }
    void CloseAction() { CloseWith(cancelCallback); }

    Ref<Text> titleText;
    Ref<Image> iconImage;
    Ref<Text> infoText;
    Ref<Text> buyTokenText;
    Action buyCallback;
    Action cancelCallback;
};

/// Offers a tired avatar a video, or the way to the shop.
class PopupShowAvatarTired : public PopupBaseModal
{
public:
    Ref<PopupShowAvatarTired> Setup(Action watch, Action buy);
    void Describe(Fields& fields) override { DODU_HANDLERS(fields, WatchAdsAction, BuyXPAction); }

private:
    void WatchAdsAction() { CloseWith(watchCallback); }
    void BuyXPAction() { CloseWith(buyCallback); }

    Action watchCallback;
    Action buyCallback;
};
}
