/*
 * Runs the scene in which a player creates, buys or remakes an avatar. On entry the controller
 * sets two flags, `first` and `reset`, which later pick the texts and the way of saving. Each
 * choice of body, gender or skin is stored in the view, and SetAvatar turns the three into a
 * catalogue id, rebuilds the attribute rows and loads the character in a routine that replaces the
 * previous one. Saving asks for a name, hands the choice to the avatar manager and goes to the
 * home scene.
 */
#include "game/scenes/avatar/AvatarScene.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/CustomizeUtil.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "texts/avatar.hpp"
#include "texts/avatar_scene.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
namespace
{
constexpr const char* DefaultSkin = "5";

/// A copy of a catalogue avatar with the hair that the server gives a new one.
AvatarPtr WithFirstHair(const AvatarData& catalogAvatar)
{
    const auto look = std::make_shared<AvatarData>(catalogAvatar);
    look->content.iv.clear();
    if (const ProductPtr hair = ProductUtil::Find(look->content.gd == 1 ? "hairfemale1" : "hairmale1"))
    {
        // The hair is copied as well, because its colour is written on the next line and must not
        // reach the shared product.
        look->content.iv = {std::make_shared<ProductData>(*hair)};
        look->content.iv.front()->content.cl = CustomizeUtil::Constants::Colors.front();
    }
    return look;
}
}

DODU_COMPONENT(AvatarColorUI);
DODU_COMPONENT(AvatarAttributesUI);
DODU_COMPONENT(AvatarModel);
DODU_COMPONENT(AvatarView);
DODU_COMPONENT(AvatarController);

void AvatarAttributesUI::FillInfo(Color color, std::string name, int value, int highest)
{
    GetObject().SetName(name);
    attributeColor->SetColor(color);
    attributeColor->SetValue(static_cast<float>(value) / static_cast<float>(highest));
    // Moved at its last use; any earlier, the object above would be named after an emptied string.
    attributeName->SetText(std::move(name));
    attributeValue->SetText(std::to_string(value));
}

void AvatarModel::Describe(Fields& fields)
{
    DODU_BIND(fields, gymContainer, rigContainer, attributesValue, attributesValueContent, genderToggles, bodyToggles,
              colorToggles, musicSource, title, obsInfo, bodyInfo, saveAvatarBtn, cancelBtn);
}

// Has to finish before the first SetAvatar, whose character is loaded into the gym's container.
Routine AvatarView::SetGym()
{
    co_await GymManager::Instance()->Load(GymManager::PVEGym, Model().gymContainer);
    GymManager::Instance()->SetProperties();
}

void AvatarView::SetBody(int value)
{
    // Ordered by body index: 0 is lean, 1 heavy and 2 strong. An index outside the range throws.
    const std::array descriptions{Texts::avatar_scene::lean_description, Texts::avatar_scene::heavy_description,
                                  Texts::avatar_scene::strong_description};
    body = value;
    // Set quietly, because a toggle that reported the change would call BodyAction, which leads
    // back here.
    Model().bodyToggles.at(body)->SetOnQuietly(true);
    Model().bodyInfo->SetText(descriptions.at(body)());
}

void AvatarView::SetGender(int value)
{
    gender = value;
    Model().genderToggles.at(gender)->SetOnQuietly(true);
}

void AvatarView::SetColor(std::string value)
{
    skin = std::move(value);
    for (const Ref<AvatarColorUI>& toggle : Model().colorToggles)
        toggle->GetComponent<Toggle>()->SetOnQuietly(toggle->Skin() == skin);
}

void AvatarView::SetAvatar()
{
    const AvatarList& catalog = ProductManager::Instance()->avatarCatalog;
    const std::string id = CustomizeUtil::GetAvatarType(body, gender, skin);
    const auto found = std::ranges::find(catalog, id, [](const AvatarPtr& entry) { return entry->itemId; });
    // A combination that the catalogue lacks leaves no data: the save button goes dead, and the
    // rows shown before stay.
    avatarData = found == catalog.end() ? nullptr : *found;
    Model().saveAvatarBtn->SetInteractable(avatarData != nullptr);
    if (!avatarData)
        return;
    ShowAttributes();
    // Stops a load that is still under way, so that after quick changes an older look cannot
    // arrive last and replace the newer one.
    setAvatarCR.Stop();
    setAvatarCR = StartRoutine(SetAvatarCR(WithFirstHair(*avatarData)));
}

// The last character stays until the next is dressed, so that nothing flickers.
Routine AvatarView::SetAvatarCR(AvatarPtr look)
{
    const Ref<CharacterMPHelper> next =
        co_await ContentUtil::LoadCharacterMPModel(look, GymManager::Instance()->AvatarContainer()->GetObject());
    if (!next)
        co_return;
    if (avatar)
        avatar->DestroyObject();
    // Stored before the setup is awaited, so that OnLateUpdate already places it, and a routine
    // that replaces this one midway finds it here to destroy.
    avatar = next;
    co_await avatar->Setup(true, look);
}

void AvatarView::OnLateUpdate()
{
    if (!avatar)
        return;
    const Ref<Camera> camera = Camera::Main();
    const Vec3 eye = camera->GetObject().Position();
    const float z = Model().rigContainer->Position().z;
    // A quarter of the way across the screen at the rig's depth: on a 1600 by 900 display, the
    // point (400, 450). Only the world x is taken, as the height is set to the floor. Working it
    // out each time keeps the place right when the window changes its size.
    const float x = camera->ScreenToWorld(Display::Size() * Vec2(0.25f, 0.5f), z - eye.z).x;
    avatar->GetObject().SetPosition({x, 0, z});
    // The yaw that turns the character towards the camera: with the eye 2 further along x and 2
    // back along z, atan2(2, -2) gives 135 degrees.
    avatar->GetObject().SetLocalEuler({0, glm::degrees(std::atan2(eye.x - x, eye.z - z)), 0});
}

void AvatarView::ShowAttributes()
{
    using enum AttributeRequirement;
    const AvatarAttributeData& start = avatarData->content.at;
    const std::array attributes{std::pair(Strength, start.st), std::pair(Technique, start.tc),
                                std::pair(Flexibility, start.fl), std::pair(Energy, start.en),
                                std::pair(Resistance, start.rs)};
    // The longest bar belongs to the highest value: with 4, 8, 6, 2 and 5 the first is 4 / 8, half
    // full. The extra 1 keeps the divisor above zero when all are 0.
    const int highest = std::ranges::max({start.st, start.tc, start.fl, start.en, start.rs, 1});
    // The names stand in the order of the array above. An empty one hides its attribute, and those
    // beyond the end of the list get no row: `A//C` shows the first and the third only.
    const auto names = Strings::Split(Texts::avatar_scene::attributes(), '/');

    Model().attributesValueContent->DestroyChildren();
    for (std::size_t index = 0; index < std::min(names.size(), attributes.size()); ++index)
    {
        if (names[index].empty())
            continue;
        const auto [attribute, value] = attributes[index];
        const auto row = Model().attributesValue.Instantiate<AvatarAttributesUI>(Model().attributesValueContent);
        row->FillInfo(CardUtil::GetColorAttribute(attribute), names[index], value, highest);
    }
}

void AvatarController::Describe(Fields& fields)
{
    DODU_HANDLERS(fields, BodyAction, GenderAction, ColorAction, SaveAvatar, GoBackHome);
}

Routine AvatarController::FlowCR()
{
    SoundManager::Instance()->PlaySource(Sound::PreMatch, Model().musicSource);
    co_await StartUp();
    co_await View().SetGym();

    const AvatarPtr current = AvatarManager::Instance()->CurrentAvatar();
    first = !current;
    // True only when there is an avatar, whatever the scene was told. The places that read the
    // current avatar under `reset` without a check rely on it.
    reset = current && Model().Arg<std::string>(0) == "Reset";
    View().SetBody(reset ? current->content.tp : 0);
    View().SetGender(reset ? current->content.gd : 0);
    View().SetColor(reset ? CustomizeUtil::GetAvatarColor(*current).value_or(DefaultSkin) : DefaultSkin);
    // The setters above only store the choice and mark the toggles, so the character is loaded
    // once, with all three in place.
    View().SetAvatar();
    Model().title->SetText(reset ? Texts::avatar::reset_avatar_title() : Texts::avatar::new_avatar_title());
    Model().obsInfo->SetText(reset ? Texts::avatar::reset_avatar_obs() : Texts::avatar::new_avatar_obs());
    Model().saveAvatarBtn->Label()->SetText(reset ? Texts::avatar_scene::confirm_update_avatar_token()
                                                  : Texts::avatar_scene::confirm_create_avatar_token());
    Model().cancelBtn->SetActive(!first);
    // Raised when texts and toggles are ready. The character may still be loading, since SetAvatar
    // does not wait for it.
    EventUtil::Scene::OnSceneLoaded.Raise();
}

void AvatarController::BodyAction(int body)
{
    View().SetBody(body);
    View().SetAvatar();
}

void AvatarController::GenderAction(int gender)
{
    View().SetGender(gender);
    View().SetAvatar();
}

void AvatarController::ColorAction(Ref<AvatarColorUI> toggle)
{
    View().SetColor(toggle->Skin());
    View().SetAvatar();
}

void AvatarController::GoBackHome()
{
    RouteManager::Instance()->LoadScene(Routes::HomeScene, {true});
}

Task<std::string> AvatarController::AskName()
{
    // Used as it stands for a first avatar. A reset changes the title, message and accept text and
    // fills in the present name; a purchase changes just the two buttons, with the price on one.
    PopupSetName1Modal::Request request{.title = Texts::avatar::popup_set_avatar_name_title(),
                                        .message = Texts::avatar::popup_set_avatar_name_text(),
                                        .placeholder = Texts::avatar::popup_set_avatar_name_placeholder(),
                                        .maxChars = AvatarManager::maxNameLength,
                                        .cancel = Texts::common::cancel_token(),
                                        .ok = Texts::common::ok_token()};
    if (reset)
    {
        request.title = Texts::avatar::popup_reset_avatar_name_title();
        request.message = Texts::avatar::popup_reset_avatar_name_text();
        request.input = AvatarUtil::AvatarName(*AvatarManager::Instance()->CurrentAvatar());
        request.ok = Texts::common::accept_token();
    }
    else if (!first)
    {
        request.cancel = Texts::common::refuse_token();
        request.ok = Texts::avatar_scene::confirm_buy_avatar_token(ProductUtil::GetAvatarPrice());
    }
    else
        Analytics::ReportTutorialStep(1, "TutorialStep1");
    return Popups::AskName(std::move(request));
}

Routine AvatarController::SaveAvatarCR()
{
    const std::string name = co_await AskName();
    // Cancelled: nothing is saved and the scene stays as it was.
    if (name.empty())
        co_return;

    const BusyDialog busy;
    const Ref<AvatarManager> avatars = AvatarManager::Instance();
    // The save button is live only while SetAvatar has found a catalogue entry, and the unchecked
    // use below rests on that.
    const AvatarPtr chosen = View().GetAvatarData();
    bool saved = true;
    if (reset)
        saved = co_await avatars->ResetAvatarAll(name, chosen->content.tp, chosen->content.gd, chosen->itemId);
    else
        co_await (first ? avatars->AddFreeAvatar(name, chosen) : avatars->BuyAvatar(name, chosen));

    // Asked for again after the save, which may have changed the current avatar.
    const std::string id = avatars->CurrentAvatar() ? avatars->CurrentAvatar()->characterId : "";
    // Awaited before leaving, because the character that it works on stands in this scene. Without
    // an id or a character the picture is skipped, and the way home is the same.
    if (saved && !id.empty() && View().Avatar())
        co_await View().Avatar()->SetPictureServer(id);
    GoBackHome();
    if (!reset && !first)
        Analytics::Report("BuyAvatarSlot", {{"CharacterID", id}});
}
}
