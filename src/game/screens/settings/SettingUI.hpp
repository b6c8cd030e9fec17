/*
 * Declares the settings screen and the credits window that it opens. Handlers that finish at once
 * do their work directly, while those that wait for a dialog or a server start a routine whose
 * name ends in `CR`. Apart from the volumes, the screen keeps no copy of the settings:
 * `SetProperties` fetches them from the managers.
 */
#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "game/localization/LanguageManager.hpp"

namespace Ferrowind
{
class SettingMenuUI;

/// The credits, whose content is all in their template.
class CreditsUI : public Component
{
public:
    // To be called once, right after the window is instantiated; it hides the close button until
    // the window has grown to full size.
    void StartAnimation();
    void Describe(Fields& fields) override;

private:
    void CloseAction() { DestroyObject(); }

    Ref<Widget> rect;
    Ref<Widget> btnClose;
};

/// The volumes, the language, the player's name and country, and all that concerns the account.
class SettingUI : public ProfileTemplate
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;
    /// Shows the state as the managers have it, so a change that failed springs back.
    void SetProperties();

    void MusicAction(float volume);
    void SFXAction(float volume);
    // Moves only the slider; the icon and the percentage follow in the next `OnUpdate`.
    void MusicIconAction() { Mute(*musicSlider); }
    void SFXIconAction() { Mute(*sfxSlider); }
    void LanguageAction(CountryCode code);
    void ChangeUserNameAction() { StartTask(ChangeUserNameCR()); }
    void ChangeNationality() { StartTask(ChangeNationalityCR()); }
    void SignInAction();
    void SignOutAction() { StartTask(SignOutCR()); }
    void OpenTermsOfServiceAction();
    void OpenPrivacyPolicyAction();
    void OpenCreditsAction() { creditsUI.Instantiate<CreditsUI>(creditsContainer)->StartAnimation(); }
    void CopyIDAction();
    void DeleteAccountAction() { StartTask(DeleteAccountCR()); }
    void ConsentAction() { StartTask(ConsentCR()); }
    void CloseAction();

    // The earlier volume is not remembered: 0.8 goes to 0, and the next tap brings 0.5.
    static void Mute(Slider& slider) { slider.SetValue(slider.Value() > 0 ? 0 : 0.5f); }
    // Takes a change already begun as a task, so that language and country share the waiting and
    // the refresh.
    Routine ApplyCR(Task<bool> change);
    Routine ChangeUserNameCR();
    Routine ChangeUserName(std::string name);
    // Static, as it works on the product and the purchase alone and leaves the refresh to its
    // caller.
    static Task<bool> BuyNameChange();
    Routine ChangeNationalityCR();
    Routine SignOutCR();
    Routine DeleteAccountCR();
    Routine ConsentCR();

    Ref<SettingMenuUI> settingMenuUI;
    Ref<Slider> sfxSlider;
    Ref<Slider> musicSlider;
    Ref<Button> sfxButton;
    Ref<Button> musicButton;
    Ref<Text> sfxText;
    Ref<Text> musicText;
    std::vector<Ref<Toggle>> languageButtons; ///< By `CountryCode`.
    Ref<Text> nameText;
    Ref<Image> flagImage;
    Ref<Button> signinButton;
    Ref<Button> signoutButton;
    Ref<Widget> deviceOnlyText;
    Template creditsUI;
    Ref<Widget> creditsContainer;
    Ref<Text> idText;
    Ref<Toggle> consentOn;
};
}
