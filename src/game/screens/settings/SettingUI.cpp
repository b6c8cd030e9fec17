/*
 * Runs the settings screen and the credits window. The volumes go straight from the sliders to
 * `SoundManager`; the other changes are made by the managers in routines that wait under a busy
 * dialog, after which `SetProperties` reads everything back. A change of name can lead through a
 * purchase and then tries the same name again. Signing out and deleting the account end by
 * reinitializing the game instead of refreshing the screen.
 */
#include "game/screens/settings/SettingUI.hpp"

#include "base/Strings.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/packs/PackItems.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/Purchases.hpp"
#include "game/player/ads/AdsManager.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/popups/account/PopupCountry1Modal.hpp"
#include "game/popups/account/PopupSignIn1Modal.hpp"
#include "game/screens/MenuTabs.hpp"
#include "records/AccountRules.hpp"
#include "texts/common.hpp"
#include "texts/player.hpp"
#include "texts/profile.hpp"

namespace Ferrowind
{
namespace
{
std::string Percent(const Slider& slider)
{
    // Rounds to the nearest number: 0.456 shows 46, where a plain cast would give 45.
    return std::to_string(std::lrint(slider.Value() * 100));
}

/// A silent channel shows its icon struck through.
void ShowVolume(const Slider& slider, Button& button, Text& percent, const char* playing, const char* silent)
{
    percent.SetText(Percent(slider));
    // The icon goes by the slider and not by the rounded text, so at 0.004 the text says 0 but the
    // icon is not yet struck through.
    button.GetIcon()->SetIcon(slider.Value() > 0 ? playing : silent);
}

/// The flag of the display name, or else of the place where the player signed in.
std::string PlayerCountry()
{
    const Ref<AuthManager> auth = AuthManager::Instance();
    const std::string chosen = ContentUtil::GetCountry(auth->GetAuthData()->displayName);
    // Only the fallback is put into lower case; a country taken from the display name is used as
    // it comes.
    return chosen.empty() ? Strings::Lower(auth->Country()) : chosen;
}
}

DODU_COMPONENT(CreditsUI);
DODU_COMPONENT(SettingUI);

void CreditsUI::Describe(Fields& fields)
{
    DODU_BIND(fields, rect, btnClose);
    DODU_HANDLERS(fields, CloseAction);
}

void CreditsUI::StartAnimation()
{
    btnClose->SetActive(false);
    // The tweens below are given only their end values, so the starting values have to be set
    // first.
    GetWidget().SetAlpha(0);
    rect->SetLocalScale(0);
    Tween::Fade(GetWidget(), 1, 0.5f);
    // The button returns when the scaling ends after 0.3 seconds, while the fade still has 0.2
    // seconds to go.
    Tween::Scale(rect, 1, 0.3f).SetEase(Ease::Linear).OnComplete(this, [this] { btnClose->SetActive(true); });
}

void SettingUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, settingMenuUI, sfxSlider, musicSlider, sfxButton, musicButton, sfxText, musicText,
              languageButtons, nameText, flagImage, signinButton, signoutButton, deviceOnlyText, creditsUI,
              creditsContainer, idText, consentOn);
    DODU_HANDLERS(fields, MusicAction, SFXAction, MusicIconAction, SFXIconAction, LanguageAction, ChangeUserNameAction,
                  ChangeNationality, SignInAction, SignOutAction, OpenTermsOfServiceAction, OpenPrivacyPolicyAction,
                  OpenCreditsAction, CopyIDAction, DeleteAccountAction, ConsentAction, CloseAction);
}

void SettingUI::OnStart()
{
    settingMenuUI->SelectedButton(0);
    // The managers are read for the volumes only here. From then on the sliders hold the shown
    // values, and `OnUpdate` takes texts and icons from them.
    musicSlider->SetValue(SoundManager::Instance()->SourceVolume());
    sfxSlider->SetValue(SoundManager::Instance()->EffectVolume());
    SetProperties();
}

void SettingUI::OnUpdate()
{
    // Reading the sliders on each update covers both a drag and a tap on the icon, so neither has
    // to refresh the display itself.
    ShowVolume(*musicSlider, *musicButton, *musicText, "music_note", "music_off");
    ShowVolume(*sfxSlider, *sfxButton, *sfxText, "volume_up", "volume_off");
}

void SettingUI::SetProperties()
{
    // Exactly one of the two buttons is shown: an account known only to the device can sign in,
    // any other can sign out.
    const bool deviceOnly = AuthManager::AuthType() == AuthTypes::Device;
    signinButton->SetActive(deviceOnly);
    deviceOnlyText->SetActive(deviceOnly);
    signoutButton->SetActive(!deviceOnly);
    // The vector is indexed by the language's code. The toggle is set quietly because
    // `LanguageAction` itself ends up here, and a toggle that called it back would start the
    // update anew.
    languageButtons.at(static_cast<std::size_t>(LanguageManager::Instance()->Code()))->SetOnQuietly(true);
    nameText->SetText(Literal(AuthManager::Instance()->PlayerName()));
    TextureUtil::ShowFlag(PlayerCountry(), flagImage);
    idText->SetText(Texts::profile::id_token(AuthManager::Instance()->BackendId()));
    // Quiet for the same reason: `ConsentCR` flips the stored consent, so a call back from here
    // would flip it again.
    consentOn->SetOnQuietly(PlayerManager::Instance()->UserAdsConsent());
}

Routine SettingUI::ApplyCR(Task<bool> change)
{
    const BusyDialog busy;
    // The result is dropped on purpose, since the screen is refreshed from the managers whether
    // the change succeeded or not.
    co_await change;
    SetProperties();
}

void SettingUI::MusicAction(float volume)
{
    SoundManager::Instance()->SetSourceVolume(volume);
}

void SettingUI::SFXAction(float volume)
{
    SoundManager::Instance()->SetEffectVolume(volume);
}

void SettingUI::LanguageAction(CountryCode code)
{
    StartTask(ApplyCR(PlayerManager::Instance()->UpdateLanguage(code)));
}

Routine SettingUI::ChangeUserNameCR()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnChangeUsername");
    const ProductPtr item = ProductUtil::Find(ProductId::renamePlayer);
    // Either the `cn` flag or a rename item already held covers the change, and then no funds are
    // needed.
    const bool paidFor =
        PlayerManager::Instance()->GetPlayerData().cn || ProductUtil::HasInInPlayerInvatory(ProductId::renamePlayer);
    // Funds are checked before the name is asked for, so nobody types a name only to be turned
    // away. Nothing is bought yet; that happens only if the server refuses for want of the item.
    if (!paidFor && item &&
        !Purchases::RequireFunds(CurrencyCode::token, static_cast<int>(ProductUtil::GetValueNumber(*item))))
        co_return;
    const std::string name = co_await Popups::AskName({.title = Texts::profile::change_username_token(),
                                                       .placeholder = Texts::profile::name_token(),
                                                       .input = AuthManager::Instance()->PlayerName(),
                                                       .maxChars = AccountRules::maxNameLength,
                                                       .obs = Texts::profile::obs_name_token()});
    // An empty answer ends the routine without a change.
    if (!name.empty())
        co_await ChangeUserName(name);
}

// Tries the name and deals with the refusals. The name is taken by value because the routine needs
// it again after it has been suspended, when it calls itself after a purchase.
Routine SettingUI::ChangeUserName(std::string name)
{
    const BusyDialog busy;
    const BackendReply reply = co_await AuthManager::Instance()->ChangeDisplayName(name);
    // Hidden before the outcome is handled, as the branches below may open an error or a question
    // of their own.
    busy.Hide();
    if (reply)
    {
        // One change uses up one entitlement. If `cn` was true it becomes false and the item is
        // kept; if it was already false, the item is taken from the inventory.
        if (!std::exchange(PlayerManager::Instance()->GetPlayerData().cn, false))
            ContentUtil::RemoveProductInUserInventory(ProductId::renamePlayer);
        Analytics::Report("ChangeUsername");
        SetProperties();
    }
    else if (reply.RefusedFor("NameNotAvailable"))
        Popups::ShowError(Texts::common::player_name_already_in_use_token());
    else if (reply.RefusedFor("you_dont_have_item") && co_await BuyNameChange())
        co_await ChangeUserName(name);
}

// True only if the purchase went through, which is what lets `ChangeUserName` try again. A missing
// product, a refusal, too little money and a failed purchase all give false.
Task<bool> SettingUI::BuyNameChange()
{
    const ProductPtr item = ProductUtil::Find(ProductId::renamePlayer);
    // The product is tested first, because the question takes its price and currency from it.
    if (!item || !co_await Popups::Ask(Texts::profile::change_username_token(),
                                       Texts::profile::accept_change_username_token(
                                           PackUtil::AmountText(PackUtil::CurrencyItem(ProductUtil::GetCurrency(*item)),
                                                                static_cast<int>(ProductUtil::GetValueNumber(*item)))),
                                       Texts::common::accept_token(), Texts::common::refuse_token()))
        co_return false;
    if (!ProductUtil::DoYouHaveFunds(ProductUtil::GetCurrency(*item), ProductUtil::GetValueNumber(*item)))
    {
        PlayEffect(Sound::ArsenalInsuficientFunds);
        Popups::ShowError(Texts::common::no_funds_token());
        co_return false;
    }
    // Created only now, so that it covers the purchase but not the question above.
    const BusyDialog busy;
    const bool bought = co_await Purchases::BuyProduct(ProductId::renamePlayer);
    if (!bought)
        Popups::ShowError(Texts::player::change_name_fail_token());
    co_return bought;
}

Routine SettingUI::ChangeNationalityCR()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnChangeNationality");
    // The dialog answers through the resolver. An empty answer means that no country was chosen,
    // and nothing is sent.
    Future<std::optional<FlagData>> choice;
    ShowModal<PopupCountry1Modal>()->Setup(PlayerCountry(), choice.Resolver());
    if (const std::optional<FlagData> country = co_await choice)
        co_await ApplyCR(PlayerManager::Instance()->ChangeCountry(country->flag));
}

void SettingUI::SignInAction()
{
    ShowModal<PopupSignIn1Modal>()->Setup({});
}

Routine SettingUI::SignOutCR()
{
    if (!co_await Popups::Ask(Texts::profile::signout_token(), Texts::profile::signout_confirm_token(),
                              Texts::common::accept_token(), Texts::common::refuse_token()))
        co_return;
    const BusyDialog busy;
    // The game is reinitialized only if signing out succeeded; otherwise the player stays on this
    // screen.
    if (co_await AuthManager::Instance()->SignOut())
        InitializerManager::Instance()->Reinitialize(true);
}

Routine SettingUI::DeleteAccountCR()
{
    // The questions are asked one after the other, and refusing either ends the routine before
    // anything is deleted.
    for (const std::string& question :
         {Texts::common::delete_account_first_confirm_token(), Texts::common::delete_account_second_confirm_token()})
        if (!co_await Popups::AskBeforeDeleting(std::nullopt, question, Texts::common::ok_token(),
                                                Texts::common::cancel_token()))
            co_return;
    const BusyDialog busy;
    // `co_return` with a void expression shows the error and then ends the routine.
    if (!co_await PlayerManager::DeleteAccount())
        co_return Popups::ShowError(Texts::profile::delete_account_fail_token());
    // Reached only after the deletion succeeded, so a failure leaves the account known on the
    // device. It is forgotten before the restart, not after.
    AuthManager::Instance()->ForgetAccount();
    InitializerManager::Instance()->Reinitialize(true);
}

Routine SettingUI::ConsentCR()
{
    const BusyDialog busy;
    // Sends the opposite of the consent now stored, not the state of the toggle.
    co_await PlayerManager::Instance()->UpdateTerms(!PlayerManager::Instance()->UserAdsConsent());
    SetProperties();
    // Comes after the awaited update, so that the ads are set up with its outcome and not with the
    // earlier consent.
    AdsManager::Instance()->BillboardSetUserAndConsent();
}

void SettingUI::OpenTermsOfServiceAction()
{
    Application::OpenUrl(Texts::profile::terms_of_use_url());
}

void SettingUI::OpenPrivacyPolicyAction()
{
    Application::OpenUrl(Texts::profile::privacy_policy_url());
}

void SettingUI::CopyIDAction()
{
    // Copies the bare id, without the wording that `idText` puts around it.
    Application::CopyToClipboard(AuthManager::Instance()->BackendId());
    Popups::ShowNews(std::nullopt, Texts::common::id_copied_token());
}

void SettingUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}
}
