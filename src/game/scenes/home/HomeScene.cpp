/*
 * Runs the hub scene: it loads the gym and the avatar, opens one menu screen at a time and reacts
 * to pushes. FlowCR does the loading in order, opens the first screen and subscribes the listeners
 * last. From then on screen requests go through OnSelected, Open and OpenScreenCR, which unloads
 * the old screen before it creates the next. Changing the avatar is a routine of its own that
 * blocks OnSelected while it runs and opens a screen itself at the end. The view moves the rig,
 * the camera and the veil to suit the screen that is shown.
 */
#include "game/scenes/home/HomeScene.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/backend/NewsManager.hpp"
#include "game/backend/PushManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/core/widgets/UIBase.hpp"
#include "game/match/MatchManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/popups/account/PopupSignIn1Modal.hpp"
#include "game/scenes/home/HomeNotices.hpp"
#include "game/social/ChallengeManager.hpp"
#include "game/social/FriendManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "protocol/Push.hpp"
#include "texts/common.hpp"
#include "texts/friend.hpp"
#include "texts/profile.hpp"

namespace Ferrowind
{
namespace
{
constexpr float zoomSeconds = 0.25f;
// Handed to PlaySource as its last argument when the scene's first argument says the player is
// coming back; otherwise that argument is 0.
constexpr float musicReturnSeconds = 102;
constexpr float facingCamera = 180;

/// In the order of `Screen`.
constexpr std::array screenTemplates{
    "Home/HomeUI",
    "Arsenal/ArsenalUI",
    "Friend/FriendUI",
    "Emote/EmoteUI",
    "EText/ETextUI",
    "Shop/ShopUI",
    "Rank/RankUI",
    "Match/MatchUI",
    "Customize/CustomizeUI",
    "Setting/SettingUI",
    "Profile/ProfileUI",
    "Learn/LearnUI",
    "Events/EventsUI",
    "Events/EventsDetailUI",
    "SocialMediaText/SocialMediaTextUI",
    "Zirazivod/ZirazivodTutorialUI",
    "Zirazivod/ZirazivodAboutUI",
    "Zirazivod/ZirazivodTipsUI",
    "OldCombat/OldCombatUI",
};
// OpenScreenCR indexes the table with the enum value, so a missing entry would read the wrong
// template or past the end. This compares the count alone; the order has to be kept by hand.
static_assert(screenTemplates.size() == static_cast<std::size_t>(Screen::OldCombatScreen) + 1);

struct Framing
{
    float fieldOfView;
    /// How far below the head the middle of the picture lies; nothing keeps the feet on their place.
    std::optional<float> belowHead;
};

/// The home screen and the wardrobe stand in the gym; every other screen lies on a backdrop over it.
bool ShowsTheGym(Screen id)
{
    return id == Screen::HomeScreen || id == Screen::CustomizeScreen;
}

// A smaller field of view brings the avatar closer: 40 degrees without a height for GI, 30 for the
// upper body, and 20 for every other filter, aimed 0.14 below the head.
Framing FramingOf(ProductFilter filter)
{
    if (filter == ProductFilter::GI)
        return {40, std::nullopt};
    return filter == ProductFilter::UPPER_BODY ? Framing{30, 0.45f} : Framing{20, 0.14f};
}

/// What the home scene remembers from one visit to the next.
class HomeVisits : public Manager<HomeVisits>
{
public:
    // The flag tells whether a visit has already been counted. The first call swaps false for true
    // and returns true; later calls find true and return false.
    static bool IsFirst() { return !std::exchange(Ensure()->firstInitialize, true); }

private:
    bool firstInitialize = false;
};

// The strings are taken by value because the routine outlives the push handler whose locals are
// passed in.
Routine AnswerInvitation(std::string name, std::string playerId)
{
    if (!co_await Popups::Ask(Texts::friend_::add_friend_home_title_token(),
                              Texts::friend_::add_friend_home_text_token(name, Literal(playerId))))
        co_return;
    // Created after the answer, so it does not cover the question, and kept until the routine
    // ends, so it covers the whole request.
    const BusyDialog busy;
    co_await FriendManager::AddFriend(playerId);
}
}

DODU_COMPONENT(HomeModel);
DODU_COMPONENT(HomeView);
DODU_COMPONENT(HomeController);

Values HomeAfterFight()
{
    // FlowCR reads these values by position as the back flag, the screen and its parameter. With
    // the flag alone it falls back to the home screen.
    if (MatchManager::Instance()->Type() == TypeMatch::PVA)
        return {true, Screen::EventsDetailScreen, MatchManager::Instance()->GetEventData()};
    return {true};
}

void HomeModel::Describe(Fields& fields)
{
    DODU_BIND(fields, characterInteraction, contentHolder, veil, gymContainer, rigContainer, rotationContainer,
              musicSource);
}

Routine HomeView::SetGym()
{
    co_await GymManager::Instance()->Load(GymManager::PVEGym, Model().gymContainer);
    GymManager::Instance()->SetProperties();
}

Routine HomeView::SetAvatar()
{
    const AvatarPtr current = AvatarManager::Instance()->CurrentAvatar();
    // The previous avatar goes first, or after a change two of them would stand on the turntable.
    Model().rotationContainer->DestroyChildren();
    avatar = co_await ContentUtil::LoadCharacterMPModel(current, Model().rotationContainer);
    co_await avatar->Setup(true, current);
    avatar->GetObject().SetLocalPosition(Vec3(0));
    // The half turn is applied to the avatar itself, so the turntable's own angle of zero means
    // facing the camera. CustomizeUI relies on that when it turns the container back to zero.
    avatar->GetObject().SetLocalEuler({0, facingCamera, 0});
}

Routine HomeView::ShowGameNews()
{
    const Ref<NewsManager> news = NewsManager::Instance();
    if (!news->ShowFirstTime())
        co_return;
    // HomeUI::StateCR takes this flag later to light the dot on the news button.
    news->gameNewsnotification = true;
    const Ref<PopupGameNews1Modal> modal = ShowModal<PopupGameNews1Modal>();
    news->UpdateGameNews();
    // The Ref becomes null once the popup is destroyed, and that ends the wait.
    co_await Until([modal] { return !modal; });
}

Routine HomeView::VerifyLogin()
{
    const bool due = TutorialUtil::TutorialFinished(Tutorial::FirstHome) &&
                     AuthManager::AuthType() == AuthTypes::Device && PlayerManager::Instance()->GetPlayerData().dn;
    if (due && co_await Popups::Ask(Texts::profile::signin_token(), Texts::profile::not_sign_message_token()))
        ShowModal<PopupSignIn1Modal>();
    // This wait runs whether or not the question was asked, so FlowCR does not open its first
    // screen under a modal that is still up.
    co_await Until([] { return PopupManager::Instance()->GetOpenModal().empty(); });
}

void HomeView::CustomizeUI(bool enable, ProductFilter filter)
{
    const Ref<Camera> camera = Camera::Main();
    const Ref<Object> rig = Model().rigContainer;
    const Framing framing = FramingOf(filter);

    // Where the avatar must stand is worked out with the lens that the move ends on.
    const float from = std::exchange(camera->fieldOfView, framing.fieldOfView);
    // On a display 1920 wide the avatar is aimed at x = 480 when enabled and at x = 960 otherwise,
    // halfway up in both cases.
    const Vec2 screenPoint = Display::Size() * Vec2(enable ? 0.25f : 0.5f, 0.5f);
    // The depth is the distance along z from the camera to the rig, so the resulting point lies in
    // the plane in which the rig moves.
    const Vec3 focus = camera->ScreenToWorld(screenPoint, rig->Position().z - camera->GetObject().Position().z);
    // The old value is put back, since the zoom below has to start from what is on the screen now.
    camera->fieldOfView = from;

    Vec3 place(focus.x, 0, rig->Position().z);
    // Brings the point `belowHead` under the head to the height of the focus. With the head 1.6
    // above the rig's origin, 0.45 below it and a focus at 1.2, the rig goes to 1.2 - (1.6 - 0.45)
    // = 0.05. Without a height or a loaded avatar it stays at 0.
    if (framing.belowHead && avatar)
        place.y = focus.y - (rig->ToLocal(avatar->Head()->Position()).y - *framing.belowHead);

    // A move still under way from an earlier call would otherwise keep writing to the same values
    // as the new one.
    Tween::Kill(camera);
    Tween::Kill(rig);
    Tween::Kill(Model().rotationContainer);
    Tween::Value(camera.Get(), from, framing.fieldOfView, zoomSeconds,
                 [camera](float value) { camera->fieldOfView = value; });
    Tween::MoveWorld(rig, place, zoomSeconds);
    Tween::Rotate(Model().rotationContainer, Vec3(0), zoomSeconds);
}

void HomeView::RotationAvatar(float degrees) const
{
    const Ref<Object> turntable = Model().rotationContainer;
    // The remainder keeps the angle between -180 and 180, so repeated drags do not add up: 170
    // plus 30 gives 200, which is stored as -160.
    turntable->SetLocalEuler({0, std::remainder(turntable->LocalEuler().y + degrees, 360.f), 0});
}

void HomeView::Veil(bool shown) const
{
    const Ref<Widget>& veil = Model().veil;
    // A fade in progress would go on lowering the alpha of a veil that has just been shown, and
    // would switch it off at its end.
    Tween::Kill(veil);
    if (shown)
    {
        veil->SetActive(true);
        veil->SetAlpha(1);
    }
    else if (veil->IsActive())
        Tween::Fade(veil, 0, ProfileTemplate::TIME).OnComplete(this, [veil] { veil->SetActive(false); });
}

Routine HomeController::FlowCR()
{
    co_await StartUp();
    co_await View().SetGym();
    co_await View().SetAvatar();

    // Raised once the gym and the avatar stand, but before any notice or screen opens.
    EventUtil::Scene::OnSceneLoaded.Raise();
    const bool back = Model().Arg<bool>(0).value_or(false);
    SoundManager::Instance()->PlaySource(Sound::Menu, Model().musicSource, back ? musicReturnSeconds : 0);

    if (HomeVisits::IsFirst())
    {
        // Both notices are awaited, so they appear one after the other and the first screen opens
        // behind neither.
        co_await HomeView::ShowGameNews();
        co_await HomeView::VerifyLogin();
    }

    const Values& args = Model().args;
    // Each argument may be missing: the screen then defaults to home, and the parameter to an
    // empty value.
    OnSelected(Model().Arg<Screen>(1).value_or(Screen::HomeScreen), args.size() > 2 ? args[2] : Value());
    // Subscribing comes last, so clicks and pushes are not handled here before the avatar is
    // loaded and the first screen has been requested.
    AddListeners();
}

void HomeController::AddListeners()
{
    using namespace EventUtil::Avatar;
    PushManager::Instance()->OnPushCallbak.Subscribe(this, &HomeController::OnPushCallbak);
    EventUtil::Screen::OnSelected.Subscribe(this, &HomeController::OnSelected);
    OnClickAvatar.Subscribe(this, [this] { OnSelected(Screen::CustomizeScreen, {}); });
    OnRotateAvatar.Subscribe(this, [this](float degrees) { View().RotationAvatar(degrees); });
    // The routine is stored in `changing`, which makes OnSelected ignore requests until the change
    // is over.
    OnChangeAvatar.Subscribe(this,
                             [this](const std::string& id) { changing = StartRoutine(OnChangeAvatarCR(id, {})); });
    OnZoomAvatar.Subscribe(this, [this](ProductFilter filter) { View().CustomizeUI(true, filter); });
    EventUtil::Sound::OnPauseMusic.Subscribe(this, [this] { SoundManager::PauseSource(Model().musicSource); });
    EventUtil::Sound::OnContinueMusic.Subscribe(this, [this] { SoundManager::ContinueSource(Model().musicSource); });
}

// Of several requests in quick succession, the latest wins.
void HomeController::OnSelected(Screen id, Value parameter)
{
    // The wardrobe's turntable raises a click when it is let go, even after the wardrobe began to close for a change.
    if (changing.IsRunning() || (lastScreen == id && screen && screen->IsShowing()))
        return;
    // The same screen may be asked for again once it is gone or no longer showing.
    Open(id, std::move(parameter));
}

// Does not check `changing`, because OnChangeAvatarCR calls this while its own routine is still
// running and OnSelected would turn it away.
void HomeController::Open(Screen id, Value parameter)
{
    // Recorded at the request, whereas `screenId` changes when the screen has been created. A
    // repeated click during loading and the return after an avatar change need the former, the
    // veil needs the latter.
    lastScreen = id;
    opening.Stop();
    opening = StartRoutine(OpenScreenCR(id, std::move(parameter)));
}

Routine HomeController::OpenScreenCR(Screen id, Value parameter)
{
    if (id == Screen::CustomizeScreen)
        PlayEffect(Sound::AvatarCharacter);
    // Going from one screen that hides the gym to another, as between tabs, the gym would flash up between them.
    View().Veil(screen && !ShowsTheGym(screenId) && !ShowsTheGym(id));
    // Awaited, so the old screen is gone from the container before the new one is put there.
    co_await UnloadScreen();

    // For the first entry, "Home/HomeUI", the template is "UI/_Screen/Home/HomeUI.xml" and the
    // object is named "HomeUI".
    const std::filesystem::path file = screenTemplates[static_cast<std::size_t>(id)];
    const Ref<Object> root =
        ContentUtil::Instantiate("UI/_Screen/" + file.string() + ".xml", file.filename(), Model().contentHolder);
    screen = root ? root->GetComponent<ProfileTemplate>() : nullptr;
    screenId = id;
    if (!screen)
    {
        // The callback given to Show, which normally lifts the veil, will not run in this case.
        // The fallback below excludes the home screen, since a home screen that fails to load
        // would request itself without end.
        View().Veil(false);
        // Without a screen there would be no way on.
        if (id != Screen::HomeScreen)
            OnSelected(Screen::HomeScreen, {});
        co_return;
    }

    // The parameter has to be in place before the screen is shown.
    screen->SetParameter(parameter);
    screen->Show(Guard([this, id] {
        View().Veil(false);
        // UnloadScreen switched this off. It comes back for the home screen alone, so that touches
        // on other screens do not reach the avatar behind them.
        Model().characterInteraction->SetActive(id == Screen::HomeScreen);
        if (id == Screen::CustomizeScreen)
            View().CustomizeUI(true, ProductFilter::GI);
    }));
}

/// Far longer than a screen's closing animation.
constexpr double mostClosingSeconds = 2;

Routine HomeController::UnloadScreen()
{
    if (!screen)
        co_return;
    View().CustomizeUI(false, ProductFilter::GI);
    Model().characterInteraction->SetActive(false);

    // The next screen may be opened meanwhile, so it is this one that is waited for.
    const Ref<ProfileTemplate> closing = screen;
    // Hiding starts the screen's own closing; the object lives on until that is done, which the
    // wait below detects by the Ref turning null.
    closing->Hide();

    // A screen closes itself after its animation; one that fails to must not keep the busy dialog up for ever.
    const double start = Time::Now();
    co_await Until([closing, start] { return !closing || Time::Now() - start > mostClosingSeconds; });
    if (closing)
    {
        Log::Warning("The screen {} did not close, and is closed now", closing->GetObject().Name());
        closing->DestroyObject();
        // `screen` refers to the same object, so after this wait it is null too, and callers can
        // go on as if the screen had closed by itself.
        co_await Until([closing] { return !closing; });
    }
}

void HomeController::OnPushCallbak(const std::string& type, const Json& json)
{
    // A missing key and a value that is no string both give an empty result, so a malformed push
    // does not throw here.
    const auto field = [&](const char* key) -> OptionalText {
        return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : OptionalText();
    };
    // What a push says was written by another player, or carries the words of one.
    const auto shown = [&](const char* key) -> OptionalText {
        const OptionalText text = field(key);
        return text ? Literal(*text) : OptionalText();
    };
    const std::string name = shown("DisplayName").value_or("");
    // Kept as it came, because it is sent back to the server as an id; where it appears in a text
    // it is wrapped separately.
    const std::string playerId = field("PlayerId").value_or("");

    if (type == PushType::inviteChallengeFriend)
    {
        const Challenge challenge{field("RoomId").value_or(""), playerId, field("CharacterId").value_or("")};
        // A new push dialog replaces the previous one instead of lying over it.
        ClosePushModal();
        pushModal = ShowModal<PopupAccept1Modal>()->Setup(shown("Title"), shown("Message"), {}, {},
                                                          Guard([this, challenge] { AcceptChallenge(challenge); }),
                                                          [playerId] { ChallengeManager::PVFRefuseAction(playerId); });
        // The timer of an earlier invitation is dropped, so a single countdown runs, for the
        // latest one.
        challengeExpiry.Stop();
        challengeExpiry = StartRoutine(ExpireChallengeCR());
    }
    else if (type == PushType::inviteFriend)
        Spawn(AnswerInvitation(name, playerId));
    else if (type == PushType::friendAdded)
    {
        // Does not go through `pushModal`, so an open challenge keeps its dialog.
        Popups::ShowNews(Texts::friend_::add_friend_home_title_token(),
                         Texts::friend_::add_friend_added_text_token(name, Literal(playerId)));
    }
    else if (type != PushType::eventNotify)
    {
        ClosePushModal();
        if (field("Title") && field("Message"))
            pushModal = ShowModal<PopupMessage1Modal>()->Setup(shown("Title"), shown("Message"));
    }
}

// The challenger has stopped waiting by then, even if its game could not say so.
Routine HomeController::ExpireChallengeCR()
{
    // Remembers which dialog the countdown belongs to. If it was answered it is null by the end;
    // if another push replaced it, `pushModal` differs. In both cases nothing is announced.
    const Ref<PopupBaseModal> invitation = pushModal;
    co_await Seconds(ChallengeManager::challengeSeconds);
    if (!invitation || invitation != pushModal)
        co_return;
    ClosePushModal();
    pushModal =
        ShowModal<PopupMessage1Modal>()->Setup(Texts::friend_::friend_challenge_away_title_token(), std::nullopt);
}

void HomeController::ClosePushModal() const
{
    if (pushModal)
        pushModal->Hide();
}

void HomeController::AcceptChallenge(const Challenge& challenge)
{
    // With another avatar in use the change comes first, and the challenge travels along so that
    // OnChangeAvatarCR can enter or refuse it at the end.
    if (AvatarManager::Instance()->CurrentAvatar()->characterId == challenge.characterId)
        EnterChallenge(challenge);
    else
        changing = StartRoutine(OnChangeAvatarCR(challenge.characterId, challenge));
}

// The challenger waits without a limit, so one that cannot be taken up is refused.
bool HomeController::EnterChallenge(const Challenge& challenge)
{
    // The result tells OnChangeAvatarCR whether the fight takes over or a screen must be opened
    // again.
    const bool possible = ChallengeManager::CheckCanFightOnline();
    if (possible)
        ChallengeManager::PVFAction(challenge.roomId, challenge.playerId, challenge.characterId, false);
    else
        ChallengeManager::PVFRefuseAction(challenge.playerId);
    return possible;
}

Routine HomeController::OnChangeAvatarCR(std::string characterId, std::optional<Challenge> challenge)
{
    PlayEffect(Sound::AvatarSelectCharacter);
    // A screen that is still opening would appear in the middle of the change, with the old
    // avatar.
    opening.Stop();
    const BusyDialog busy;
    co_await UnloadScreen();

    const bool changed = co_await AvatarManager::Instance()->ChangeCurrentAvatar(characterId);
    if (changed)
    {
        // The avatar's data is reloaded and awaited before the model is built from it.
        InitializerManager::Instance()->ReloadAvatar();
        co_await StartUp();
        co_await View().SetAvatar();
    }
    else if (AvatarManager::Instance()->CurrentAvatar())
        co_await View().Avatar()->SetCustomize(); // Takes off whatever was being tried on.
    // Hidden explicitly, since the object itself lives to the end of the routine and the steps
    // below may open a dialog or a screen.
    busy.Hide();

    // A failed change refuses the challenge, as the fight was meant for that character. A
    // successful one tries to enter, and if that works no screen is opened. All other cases reach
    // the last line.
    if (challenge && !changed)
        ChallengeManager::PVFRefuseAction(challenge->playerId);
    else if (challenge && EnterChallenge(*challenge))
        co_return;
    // The wardrobe reopens if it was the last screen requested; from any other, such as the
    // arsenal, the player lands on the home screen.
    Open(lastScreen == Screen::CustomizeScreen ? lastScreen : Screen::HomeScreen, {});
}
}
