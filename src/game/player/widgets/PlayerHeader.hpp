#pragma once

#include "game/player/widgets/PlayerProfileComponentUI.hpp"

// The widgets that present a player outside a fight.
namespace Ferrowind
{
struct AvatarData;

/// A fighter's card in the lobby and on the results.
class PlayerProfileLobbyUI : public Component
{
public:
    void SetProperties(std::string avatarName, const std::string& level, const std::string& player, std::string ranking,
                       const std::string& flag, TexturePtr avatarImg);
    void SetLevel(int level) const;
    void Describe(Fields& fields) override;

private:
    Ref<PlayerProfileComponentUI> profileComponent;
    Ref<Text> rankingValue;
    Ref<Text> playerName;
    Ref<Image> playerFlag;
};

/// One avatar in the header's chooser.
class PlayerProfileChooseAvatarComponent : public Component
{
public:
    void Setup(const AvatarData& avatar, TexturePtr picture, bool current);
    void Describe(Fields& fields) override;

private:
    void SelectAction();

    Ref<Widget> backgroundImg;
    Ref<PlayerProfileComponentUI> profileComponent;
    std::string characterId;
};

/// The home screen's header: the current avatar and its progress, the player, and a chooser of the other avatars.
class PlayerProfileUI : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void SetProperties() const;
    void SetSeasonScore() const;
    void RankAction();
    void OpenCloseAvatars();
    Routine OpenAvatarsCR();
    Routine CloseAvatarsCR();

    Ref<PlayerProfileComponentUI> profileComponent;
    Ref<Text> rankingValue;
    Ref<Gauge> avatarXPBarMask;
    Ref<Text> avatarXPBarValue;
    Ref<Text> playerName;
    Ref<Image> playerFlag;
    Ref<Widget> playerChangeAvatarBtn;
    Ref<Widget> avatarPhotoContainer;
    Template photoComponent;
    RoutineHandle sliding;
};

/// The current avatar's five attributes. While points are being handed out it shows the plan.
class PlayerAttributesUI : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Text> avatarStrValue;
    Ref<Text> avatarTecValue;
    Ref<Text> avatarFlxValue;
    Ref<Text> avatarEnrValue;
    Ref<Text> avatarResValue;
};

/// The three balances; a tap leads to the shop.
class PlayerCurrencyInfoUI : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void SetProperties();
    void SelectAction();

    Ref<Text> checkValue;
    Ref<Text> pddValue;
    Ref<Text> tokenValue;
};

/// A share from 0 to 1, cut off after tenths of a percent: "45.6%".
std::string ProgressText(float share);
}
