#pragma once

#include "engine/audio/AudioSource.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/core/SceneTriple.hpp"

// The scene in which an avatar is made: the free first one, a bought one (argument "Home"), or the current one anew
// (argument "Reset").

namespace Ferrowind
{
class AvatarController;

/// The swatch of one skin.
class AvatarColorUI : public Component
{
public:
    const std::string& Skin() const { return skin; }
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, skin); }

private:
    std::string skin;
};

/// One starting attribute.
class AvatarAttributesUI : public Component
{
public:
    void FillInfo(Color color, std::string name, int value, int highest);
    void Describe(Fields& fields) override { DODU_BIND(fields, attributeColor, attributeName, attributeValue); }

private:
    Ref<Gauge> attributeColor;
    Ref<Text> attributeName;
    Ref<Text> attributeValue;
};

class AvatarModel : public ModelBase
{
public:
    void Describe(Fields& fields) override;

    Ref<Object> gymContainer;
    Ref<Object> rigContainer; ///< The character stands at its depth.
    Template attributesValue;
    Ref<Widget> attributesValueContent;
    std::vector<Ref<Toggle>> genderToggles; ///< These two by value.
    std::vector<Ref<Toggle>> bodyToggles;
    std::vector<Ref<AvatarColorUI>> colorToggles;
    Ref<AudioSource> musicSource;
    Ref<Text> title;
    Ref<Text> obsInfo;
    Ref<Text> bodyInfo;
    Ref<Button> saveAvatarBtn;
    Ref<Button> cancelBtn;
};

class AvatarView : public ViewBase<AvatarController, AvatarModel>
{
public:
    Routine SetGym();
    void SetBody(int value);
    void SetGender(int value);
    void SetColor(std::string value);

    /// Shows the catalogue's avatar for the present choice.
    void SetAvatar();

    const Ref<CharacterMPHelper>& Avatar() const { return avatar; }
    /// Null when the catalogue has none for the choice.
    const AvatarPtr& GetAvatarData() const { return avatarData; }

private:
    void OnLateUpdate() override;
    Routine SetAvatarCR(AvatarPtr look);
    void ShowAttributes();

    Ref<CharacterMPHelper> avatar;
    int body = 0;
    int gender = 0;
    std::string skin;
    AvatarPtr avatarData;
    RoutineHandle setAvatarCR;
};

class AvatarController : public ControllerBase<AvatarView, AvatarModel>
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartRoutine(FlowCR()); }
    Routine FlowCR();

    void BodyAction(int body);
    void GenderAction(int gender);
    void ColorAction(Ref<AvatarColorUI> toggle);
    void SaveAvatar() { StartRoutine(SaveAvatarCR()); }
    void GoBackHome();

    Routine SaveAvatarCR();
    /// Empty when the player cancelled.
    Task<std::string> AskName();

    bool reset = false;
    bool first = false;
};
}
