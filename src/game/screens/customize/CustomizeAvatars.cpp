/*
 * Builds one tab per avatar, offers a further avatar while there is room, and runs the paid
 * services for the current avatar as well as its deletion. The buttons start coroutines that ask
 * the player first, make sure the service's item is held or bought, and then hand over to
 * AvatarManager or load the avatar scene. A switch of avatar is only announced here, through
 * OnChangeAvatar, both by a tab and after a deletion. Pictures and counters are read again on
 * update, so they follow the managers without an event.
 */
#include "game/screens/customize/CustomizeAvatars.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/packs/PackItems.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/Purchases.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "texts/avatar.hpp"
#include "texts/common.hpp"
#include "texts/customize.hpp"

namespace Ferrowind
{
namespace
{
// The offer of a new avatar goes away at this count: with two avatars it shows, with three it does
// not.
constexpr std::size_t MostAvatars = 3;
constexpr float CurrentTabX = -50;
constexpr int ResetHintLevel = 6;

Task<bool> Confirm(std::string question, std::string accept = Texts::common::accept_token())
{
    return Popups::Ask(std::nullopt, std::move(question), std::move(accept), Texts::common::refuse_token());
}
}

DODU_COMPONENT(CustomizeAvatarPictureUI);
DODU_COMPONENT(CustomizeAvatarListHolderUI);
DODU_COMPONENT(CustomizeConsumerHolderUI);

void CustomizeAvatarPictureUI::Describe(Fields& fields)
{
    DODU_BIND(fields, pictureImage);
    DODU_SETTINGS(fields, selectedColor);
    DODU_HANDLERS(fields, ChangeAction);
}

// Compares the ids once, so the colour and the offset reflect the avatar that is current at the
// moment of the call. The id must be stored first, because OnUpdate looks the picture up by it.
void CustomizeAvatarPictureUI::Setup(std::string characterId)
{
    id = std::move(characterId);
    GetObject().SetName(id);
    if (id != AvatarManager::Instance()->CurrentAvatar()->characterId)
        return;
    GetWidget().SetColor(selectedColor);
    GetWidget().SetX(CurrentTabX);
}

// A picture may still be on its way, or be taken anew.
void CustomizeAvatarPictureUI::OnUpdate()
{
    const TexturePtr picture = AvatarManager::Instance()->Picture(id);
    // The texture is set only when it differs from the one shown, and a null picture leaves the
    // present one in place.
    if (picture && picture != pictureImage->GetTexture())
        pictureImage->SetTexture(picture);
}

void CustomizeAvatarPictureUI::ChangeAction()
{
    EventUtil::Avatar::OnChangeAvatar.Raise(id);
}

void CustomizeAvatarListHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, contentHolder, newHolder, avatarTab);
    DODU_HANDLERS(fields, NewAction);
}

void CustomizeAvatarListHolderUI::OnStart()
{
    AvatarList avatars = AvatarManager::Instance()->Avatars();
    // Sorting by id keeps the tabs' order independent of the order in which the manager lists the
    // avatars.
    std::ranges::sort(avatars, {}, [](const AvatarPtr& avatar) { return avatar->characterId; });
    for (const AvatarPtr& avatar : avatars)
        avatarTab.Instantiate<CustomizeAvatarPictureUI>(contentHolder)->Setup(avatar->characterId);
    newHolder->SetActive(avatars.size() < MostAvatars);
    // Each tile takes its picture as soon as it has come.
    StartTask(AvatarManager::Instance()->GetMissingPicturesCR());
}

// The price is shown in the question, and the funds are checked only after a yes. Nothing is
// charged in this coroutine; it merely opens the avatar scene.
Routine CustomizeAvatarListHolderUI::NewCR()
{
    const int price = ProductUtil::GetAvatarPrice();
    if (co_await Popups::Ask(Texts::common::accept_token(),
                             Texts::avatar::accept_avatar_price_token(PackUtil::AmountText("token", price)),
                             Texts::common::accept_token(), Texts::common::refuse_token()) &&
        Purchases::RequireFunds(CurrencyCode::token, price))
        RouteManager::Instance()->LoadScene(Routes::AvatarScene, {"Home"});
}

void CustomizeConsumerHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, counterNameText, counterResetText, counterSkpText, resetSkpButton);
    DODU_HANDLERS(fields, ChangeNameAction, ResetSkpAction, ResetAvatarAction, DeleteAction);
}

void CustomizeConsumerHolderUI::OnUpdate()
{
    const Ref<PlayerManager> player = PlayerManager::Instance();
    counterNameText->SetText(std::to_string(player->Uses(ProductId::renameAvatar)));
    counterSkpText->SetText(std::to_string(player->Uses(ProductId::resetSkillPoints)));
    counterResetText->SetText(std::to_string(player->Uses(ProductId::resetAvatar)));
}

// Points a player to the skill point reset when it is of use: from level 6 on, and with no free
// points left. At level 5, or at level 6 with one point still free, it leaves without finishing
// the tutorial, so a later start can still show the hint.
Routine CustomizeConsumerHolderUI::HomeResetSkpLevel6CR()
{
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    if (TutorialUtil::TutorialFinished(Tutorial::ResetSkpLevel6) || avatar->content.lv < ResetHintLevel ||
        AvatarUtil::GetCurrentFreePoints(*avatar) > 0)
        co_return;
    // The screen takes touches once it has slid into place.
    co_await Until([this] { return resetSkpButton->IsInteractableInHierarchy(); });
    co_await ShowGuide(Guide::TutorialLevel6ResetSkp2Modal, {resetSkpButton});
    // Finished only after the guide has returned, so a wait that is cut short does not count as
    // seen.
    co_await TutorialUtil::Finish(Tutorial::ResetSkpLevel6);
}

// An item already held needs just a plain yes and no payment. Otherwise the question carries the
// price, then the funds are checked, then the item is bought, and the purchase's own result
// decides. An unknown product gives false without asking. The item is not used up here; that is
// left to the callers' next step.
Task<bool> CustomizeConsumerHolderUI::Obtain(std::string itemId, std::string question)
{
    if (ProductUtil::HasInInPlayerInvatory(itemId))
        co_return co_await Confirm(question);
    const ProductPtr product = ProductUtil::Find(itemId);
    if (!product || !co_await Confirm(question, Texts::customize::accept_token(ProductUtil::GetValue(*product))) ||
        !Purchases::RequireFunds(CurrencyCode::token, static_cast<int>(ProductUtil::GetValueNumber(*product))))
        co_return false;
    // Created after the question, so that it does not cover it, and kept until the purchase has
    // returned.
    const BusyDialog busy;
    co_return co_await Purchases::BuyProduct(itemId);
}

Routine CustomizeConsumerHolderUI::ChangeNameCR()
{
    // Read before Obtain, which may buy the item and so change the answer. It decides the cancel
    // label: a player who has just paid is offered to name the avatar later.
    const bool held = ProductUtil::HasInInPlayerInvatory(ProductId::renameAvatar);
    if (!co_await Obtain(ProductId::renameAvatar, Texts::customize::name_confirmation_token()))
        co_return;
    const std::string name =
        co_await Popups::AskName({.title = Texts::customize::change_avatar_name_title_token(),
                                  .message = Texts::customize::change_avatar_name_text_token(),
                                  .placeholder = Texts::avatar::avatar_name_token(),
                                  .input = AvatarUtil::AvatarName(*AvatarManager::Instance()->CurrentAvatar()),
                                  .maxChars = AvatarManager::maxNameLength,
                                  .cancel = held ? OptionalText() : Texts::customize::later_token()});
    // An empty name ends the routine before anything is changed, so an item bought a moment ago
    // can serve the next attempt, where Obtain finds it held.
    if (name.empty())
        co_return;
    const BusyDialog busy;
    co_await AvatarManager::Instance()->ChangeAvatarName(name);
}

Routine CustomizeConsumerHolderUI::ResetSkpCR()
{
    if (!co_await Obtain(ProductId::resetSkillPoints, Texts::customize::skp_confirmation_token()))
        co_return;
    const BusyDialog busy;
    co_await AvatarManager::Instance()->ResetAvatarSKPs();
}

// The reset itself is not done here. Once the item is held, the avatar scene is loaded with
// "Reset", where NewCR passes "Home".
Routine CustomizeConsumerHolderUI::ResetAvatarCR()
{
    if (!co_await Obtain(ProductId::resetAvatar, Texts::customize::reset_confirmation_token()))
        co_return;
    Analytics::Report("ResetAvatar");
    RouteManager::Instance()->LoadScene(Routes::AvatarScene, {"Reset"});
}

Routine CustomizeConsumerHolderUI::DeleteCR()
{
    // Both questions must be accepted in turn; the first refusal ends the routine with nothing
    // deleted.
    for (const std::string& question :
         {Texts::customize::delete_confirmation_token(), Texts::customize::delete_confirmation_realy_token()})
        if (!co_await Popups::AskBeforeDeleting(std::nullopt, question, Texts::common::accept_token(),
                                                Texts::common::refuse_token()))
            co_return;
    const BusyDialog busy;
    const Ref<AvatarManager> avatars = AvatarManager::Instance();
    // The result is the id of the avatar to switch to. A missing value and an empty id are folded
    // into one case, which the branch below treats alike.
    const std::string next = (co_await avatars->DeleteAvatar(avatars->CurrentAvatar()->characterId)).value_or("");
    // After a failure nobody knows whether the avatar is gone, so everything is loaded again then too.
    if (next.empty())
        InitializerManager::Instance()->Reinitialize(true);
    else
        EventUtil::Avatar::OnChangeAvatar.Raise(next);
}
}
