#pragma once

#include "engine/Api.hpp"
#include "engine/render/Text3D.hpp"
#include "game/avatar/character/CharacterBaseHelper.hpp"

namespace Ferrowind
{
/// A place for the camera to stand at or to look at. Its object's name ends in its id, as in "Camera (3)".
class GymWayPointHelper : public Component
{
public:
    /// Throws when the name holds none.
    int Id() const;

    /// Shows the marker, if it has one, with which a way point is placed by eye.
    void ShowMesh();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<MeshRenderer> meshRenderer;
    bool showMesh = false;
};

/// The parent of both fighters. It keeps a point midway between them for the camera to look at.
class GymAvatarContainerHelper : public Component
{
public:
    void SetLocalAvatar(const Ref<CharacterBaseHelper>& character) { localAvatar = character; }
    void SetRemoteAvatar(const Ref<CharacterBaseHelper>& character) { remoteAvatar = character; }
    const Ref<Object>& AvatarsTarget() const { return avatarsTarget; }
    /// Either is null until it has been set.
    std::array<Ref<CharacterBaseHelper>, 2> Fighters() const { return {localAvatar, remoteAvatar}; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<Object> avatarsTarget;
    Ref<CharacterBaseHelper> localAvatar;
    Ref<CharacterBaseHelper> remoteAvatar;
};

/// The clock on the arena's wall, which repeats the round timer.
class CombatGymChronometerHelper : public Component
{
public:
    void OnRoundTime(std::string timeTotal, std::string round);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Text3D> timeText;
    Ref<Text3D> roundText;
};

/// The arena's own scoreboard. Each setter takes a side's running total; both kinds of penalty share one figure.
class CombatGymScoreboardHelper : public Component
{
public:
    void SetLocalPoints(int value) { Show(playerScore, value); }
    void SetLocalAdvantages(int value) { Show(playerAdv, value); }
    void SetLocalSkipPenalties(int value) { Show(playerPen, value); }
    void SetLocalDefensePenalties(int value) { Show(playerPen, value); }
    void SetRemotePoints(int value) { Show(opponentScore, value); }
    void SetRemoteAdvantages(int value) { Show(opponentAdv, value); }
    void SetRemoteSkipPenalties(int value) { Show(opponentPen, value); }
    void SetRemoteDefensdePenalties(int value) { Show(opponentPen, value); }

    void Describe(Fields& fields) override;

private:
    static void Show(const Ref<Text3D>& figure, int value) { figure->SetText(std::to_string(value)); }
    void OnCreate() override;
    void OnStart() override;
    Routine ShowNamesCR();

    Ref<Text3D> playerName;
    Ref<Text3D> opponentName;
    Ref<Text3D> playerScore;
    Ref<Text3D> opponentScore;
    Ref<Text3D> playerAdv;
    Ref<Text3D> opponentAdv;
    Ref<Text3D> playerPen;
    Ref<Text3D> opponentPen;
};
}
