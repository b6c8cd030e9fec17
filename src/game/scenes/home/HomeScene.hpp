#pragma once

#include "engine/Api.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/core/SceneTriple.hpp"
#include "game/core/Screen.hpp"
#include "records/Json.hpp"
#include "records/rules/ProductRules.hpp"

// The hub between fights: the current avatar stands in the gym, and one menu screen at a time lies over it.
// Its arguments are {bool back, Screen screen, parameter}, each of them optional.
namespace Ferrowind
{
class CharacterMPHelper;
class HomeController;
class PopupBaseModal;
class ProfileTemplate;

class HomeModel : public ModelBase
{
public:
    void Describe(Fields& fields) override;

    Ref<Widget> characterInteraction;
    Ref<Widget> contentHolder;
    Ref<Widget> veil; ///< Keeps the gym out of sight while one screen that hides it gives way to another.
    Ref<Object> gymContainer;
    Ref<Object> rigContainer; ///< Holds the gym and the avatar; moving it frames them.
    Ref<Object> rotationContainer;
    Ref<AudioSource> musicSource;
};

class HomeView : public ViewBase<HomeController, HomeModel>
{
public:
    const Ref<CharacterMPHelper>& Avatar() const { return avatar; }

    Routine SetGym();
    Routine SetAvatar();
    static Routine ShowGameNews();
    static Routine VerifyLogin();

    /// Puts the avatar on the left with the part that `filter` concerns in view, or back in the middle.
    void CustomizeUI(bool enable, ProductFilter filter);
    void RotationAvatar(float degrees) const;
    /// Lays the veil over the gym at once, or lets it fade.
    void Veil(bool shown) const;

private:
    Ref<CharacterMPHelper> avatar;
};

class HomeController : public ControllerBase<HomeView, HomeModel>
{
private:
    /// A friend's challenge to one of the player's avatars.
    struct Challenge
    {
        std::string roomId;
        std::string playerId;
        std::string characterId;
    };

    void OnStart() override { StartRoutine(FlowCR()); }
    Routine FlowCR();
    void AddListeners();

    void OnSelected(Screen id, Value parameter);
    void Open(Screen id, Value parameter);
    Routine OpenScreenCR(Screen id, Value parameter);
    Routine UnloadScreen();

    void OnPushCallbak(const std::string& type, const Json& json);
    void ClosePushModal() const;
    void AcceptChallenge(const Challenge& challenge);
    static bool EnterChallenge(const Challenge& challenge);
    Routine OnChangeAvatarCR(std::string characterId, std::optional<Challenge> challenge);
    Routine ExpireChallengeCR();

    Ref<ProfileTemplate> screen;
    Screen screenId = Screen::HomeScreen; ///< Of `screen`, while it is set.
    Screen lastScreen = Screen::HomeScreen;
    RoutineHandle opening;
    /// While the avatar changes, no screen opens: it would show the avatar that is going.
    RoutineHandle changing;
    RoutineHandle challengeExpiry;
    Ref<PopupBaseModal> pushModal;
};

/// The arguments with which to come back from the present fight: an event's fight returns to its event.
Values HomeAfterFight();
}
