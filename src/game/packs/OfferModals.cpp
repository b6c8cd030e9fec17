/*
 * Fills the dialogs that offer packs, shop items and help for a tired avatar, and hands the
 * player's choice back through stored callbacks. The caller runs Setup once, which writes the
 * texts and keeps the actions. Dialogs that list a pack's contents share ShowPack, while those for
 * a pack with a running or waiting clock share the update of PopupPackTime3Modal. Paying with
 * tokens and watching a video run as coroutines, since they wait for the player.
 */
#include "game/packs/OfferModals.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/packs/PackItems.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/ads/AdsManager.hpp"
#include "game/popups/Popups.hpp"
#include "records/rules/PackPrice.hpp"
#include "texts/common.hpp"
#include "texts/popup_pack.hpp"

namespace Ferrowind
{
namespace
{
std::string PercentText(float chance)
{
    return Texts::popup_pack::pack_item_percent(chance * 100);
}

/// A value below 1 is a chance, and any other a count.
std::string ShareText(float value)
{
    // So 0.25 reads as 25 percent, while exactly 1 reads as the count 1 and not as 100 percent.
    return value < 1 ? PercentText(value) : Numbers::ToText(value);
}
}

DODU_COMPONENT(PopupPackTime1Modal);
DODU_COMPONENT(PopupPackTime2Modal);
DODU_COMPONENT(PopupPackTime3Modal);
DODU_COMPONENT(PopupPackTime5Modal);
DODU_COMPONENT(PopupShopItemBuyConfirmation);
DODU_COMPONENT(PopupShowAvatarTired);

void PopupPackContentsModal::Describe(Fields& fields)
{
    // The base comes first so that its fields are bound as well; the derived dialogs below chain
    // in the same way.
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, titlePackName, packImage, itemsContent, popupPackItem);
}

// The text for premium comes from the caller because the dialogs word it differently. A premium of
// 1 shows as the count 1 in PopupPackTime1Modal, but as 100 percent in PopupPackTime5Modal.
void PopupPackContentsModal::ShowPack(const RulePackTypeData& pack, const std::string& premiumText)
{
    titlePackName->SetText(PackUtil::GetName(pack.type));
    PackUtil::LoadPicture(pack.type, packImage);

    // Amounts are whole numbers for some rows and fractions for others, hence the generic
    // parameter. An amount of zero or less makes no row, so a pack lists just what it holds.
    const auto list = [&](const char* name, auto amount, const std::string& value, const std::string& quantity = {}) {
        if (amount > 0)
            popupPackItem.Instantiate<PopupPackItemUI>(itemsContent)->Setup(value, quantity, name, amount);
    };
    list("check", pack.check, std::to_string(pack.check));
    list("token", pack.token, std::to_string(pack.token));
    list("pdd", pack.pdd, std::to_string(pack.pdd));
    // The one row with a second text, the number of cards. The condition picks the singular or
    // plural text, which is then called with that number. The row depends on xpCard alone, so with
    // xpCard at 0 the card count is not shown either.
    list("xpCard", pack.xpCard, Texts::popup_pack::pack_item_xp(pack.xpCard),
         (pack.quantityCards == 1 ? Texts::popup_pack::pack_item_count_one
                                  : Texts::popup_pack::pack_item_count)(pack.quantityCards));
    list(ProductId::restRecovery, pack.xpRecovery, ShareText(pack.xpRecovery));
    list(ProductId::xpBoost, pack.xpBoost, ShareText(pack.xpBoost));
    list("premium", pack.premium, premiumText);
    list(ProductId::cardXpBoost, pack.xpCardBoost, ShareText(pack.xpCardBoost));
    list(ProductId::resetSkillPoints, pack.resetSkp, ShareText(pack.resetSkp));
}

void PopupPackTime1Modal::Describe(Fields& fields)
{
    PopupPackContentsModal::Describe(fields);
    DODU_BIND(fields, unlockText, tokenText);
    DODU_HANDLERS(fields, TimeAction, TokenAction);
}

Ref<PopupPackTime1Modal> PopupPackTime1Modal::Setup(const PlayerPackData& pack, Action time, Action token)
{
    ShowPack(pack, ShareText(pack.premium));
    unlockText->SetText(Texts::popup_pack::unlock_time_token(PackUtil::OpenTimeText(pack.openTime)));
    // The price is the pack's full one, as its clock has not started. PopupPackTime3Modal works
    // out its price from the pack on each update instead.
    tokenText->SetText(Texts::popup_pack::open_now_token(pack.tokenToOpen));
    timeCallback = std::move(time);
    tokenCallback = std::move(token);
    return this;
}

Routine PopupPackTime1Modal::ConfirmCR()
{
    PlayEffect(Sound::ArsenalGenericButton);
    // The accept button repeats the label of the token button, so the player confirms the same
    // price that was offered. Declining runs no callback and leaves this dialog as it was.
    if (co_await Popups::Ask(std::nullopt, Texts::popup_pack::open_pack_token_confirmation(), tokenText->GetText(),
                             Texts::common::cancel_token()))
        CloseWith(tokenCallback);
}

void PopupPackTime3Modal::Describe(Fields& fields)
{
    // Goes straight to PopupBaseModal: this dialog shows the name and picture of the pack but no
    // list of its contents, so it binds those two fields itself.
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, titlePackName, packImage, messageText, timeBar, tokenText);
    DODU_HANDLERS(fields, TokenAction);
}

Ref<PopupPackTime3Modal> PopupPackTime3Modal::Setup(PlayerPackPtr pack, Action token)
{
    // The parameter is empty after this move, so the lines below read packData. The pointer is
    // kept because OnUpdate reads the pack again as time passes.
    packData = std::move(pack);
    tokenCallback = std::move(token);
    titlePackName->SetText(PackUtil::GetName(packData->type));
    PackUtil::LoadPicture(packData->type, packImage);
    return this;
}

void PopupPackTime3Modal::OnUpdate()
{
    // Updates may come before Setup has supplied a pack, or while the dialog is hidden.
    if (!packData || !IsShowing())
        return;
    const auto left = static_cast<double>(PackUtil::TimeLeft(*packData));
    // A chest that waits behind the one being unlocked has no clock running yet.
    messageText->SetText(packData->unlocking ? Texts::popup_pack::open_pack_time_left(SystemUtil::GetTimeHHMMSS(left))
                                             : Texts::popup_pack::open_pack_queued(
                                                   PackUtil::OpenTimeText(PackUtil::TimeLeft(*packData))));
    // The bar fills as the time runs out: with 900 of 3600 seconds left it stands at 0.75. Both
    // values are floating point, since whole-number division would leave it at 0 until the end.
    timeBar->SetValue(static_cast<float>(1 - left / static_cast<double>(packData->openTime)));
    tokenText->SetText(Texts::popup_pack::open_now_token(PackUtil::TokenPrice(*packData)));
}

void PopupPackTime2Modal::Describe(Fields& fields)
{
    PopupPackTime3Modal::Describe(fields);
    DODU_BIND(fields, videoAdsButton, videoAdsCountText);
    DODU_HANDLERS(fields, VideoAction);
}

Ref<PopupPackTime2Modal> PopupPackTime2Modal::Setup(const PlayerPackPtr& pack, Action video, Action token)
{
    // The base takes its own copy of the pointer, so pack can still be used below. It also sets
    // the name, the picture and the token action.
    PopupPackTime3Modal::Setup(pack, std::move(token));
    videoCallback = std::move(video);
    // With no videos left the button stays visible but locked, and the count is hidden.
    videoAdsButton->SetInteractable(pack->videoAds > 0);
    videoAdsCountText->SetActive(pack->videoAds > 0);
    videoAdsCountText->SetText(std::to_string(pack->videoAds));
    return this;
}

Routine PopupPackTime2Modal::VideoCR()
{
    // Locked before the first wait, so that a second tap cannot start another video while one is
    // running.
    videoAdsButton->SetInteractable(false);
    // With nad above 0 the video is skipped, and the player goes straight on to the callback.
    if (PlayerManager::Instance()->GetPlayerData().nad <= 0)
    {
        EventUtil::Analytics::OnBtnClick.Raise("BtnPackVideo1H");
        // A video that was not seen through closes the dialog without the callback, so nothing is
        // granted for it.
        if (!co_await AdsManager::Instance()->SeeVideo())
            co_return Hide();
    }
    EventUtil::Analytics::OnBtnClick.Raise("PackVideo1HWatched");
    CloseWith(videoCallback);
}

void PopupPackTime5Modal::Describe(Fields& fields)
{
    PopupPackContentsModal::Describe(fields);
    DODU_BIND(fields, buyTokenText);
    DODU_HANDLERS(fields, BuyAction, CloseAction);
}

Ref<PopupPackTime5Modal> PopupPackTime5Modal::Setup(const std::string& buyText, const RulePackTypeData& pack,
                                                    Action buy, Action cancel)
{
    // The pack is described by its rule here and has not been bought yet, so premium is worded as
    // a chance.
    ShowPack(pack, PercentText(pack.premium));
    buyTokenText->SetText(buyText);
    buyCallback = std::move(buy);
    cancelCallback = std::move(cancel);
    return this;
}

void PopupShopItemBuyConfirmation::Describe(Fields& fields)
{
    DODU_BIND(fields, titleText, iconImage, infoText, buyTokenText);
    DODU_HANDLERS(fields, BuyAction, CloseAction);
}

Ref<PopupShopItemBuyConfirmation> PopupShopItemBuyConfirmation::Setup(const std::string& title,
                                                                      const ProductData& product,
                                                                      const std::string& info,
                                                                      const std::string& buyText, Action buy,
                                                                      Action cancel)
{
    titleText->SetText(title);
    infoText->SetText(info);
    buyTokenText->SetText(buyText);
    // The language is part of the icon's name, so each language can have its own picture: with
    // "en" the last argument is "popupen".
    ProductUtil::GetProductIcon(product, iconImage, {}, "popup" + LanguageManager::Instance()->Language());
    buyCallback = std::move(buy);
    cancelCallback = std::move(cancel);
    return this;
}

// Stores the two actions and sets no text, so there is nothing here to fill in from the avatar.
Ref<PopupShowAvatarTired> PopupShowAvatarTired::Setup(Action watch, Action buy)
{
    watchCallback = std::move(watch);
    buyCallback = std::move(buy);
    return this;
}
}
