/*
 * Shows a card's move as a looping drill between two randomly made fighters. A camera of its own
 * draws them into a texture, which the panel displays as an image. `OnCreate` prepares that
 * texture, then `Setup` loads the fighters, starts the loop and fades the image in. Meanwhile
 * `OnUpdate` turns the container that holds both fighters, and `CloseAction` reports back and
 * destroys the panel.
 */
#include "game/arsenal/panels/CardAnimationPreviewHelper.hpp"

#include "engine/render/Camera.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind
{
namespace
{
constexpr float repeatSeconds = 2;
constexpr float degreesPerDrag = -5;
// Caps a fast drag: an axis value of 2 turns by -10 degrees, while 4 would give -20 and is held at
// -15.
constexpr float mostDegreesPerFrame = 15;
constexpr int anyBody = -1;

// The picture appears once the fighters have blended into their first pose.
constexpr float settlingSeconds = 0.5f;
constexpr float fadeSeconds = 0.2f;
}

DODU_COMPONENT(CardAnimationPreviewHelper);

void CardAnimationPreviewHelper::Describe(Fields& fields)
{
    DODU_BIND(fields, cameraAvatars, contentContainer, avatarImage, nameText, situationText, arsenalCardHolderUI);
    DODU_HANDLERS(fields, CloseAction);
}

void CardAnimationPreviewHelper::OnCreate()
{
    // The widget's size is in interface units, so it is scaled to give the texture the pixels it
    // covers: 300 units at 2 pixels each need 600.
    const glm::ivec2 pixels = avatarImage->Size() * Ui::Current().PixelsPerUnit();
    cameraAvatars->target = Texture::RenderTarget(pixels.x, pixels.y);
    avatarImage->SetTexture(cameraAvatars->target);
    avatarImage->SetAlpha(0);
}

Task<bool> CardAnimationPreviewHelper::Setup(CardPtr card, Action closed)
{
    // Stored before the first wait, so closing the panel while the fighters load still runs the
    // callback.
    completeCallback = std::move(closed);
    arsenalCardHolderUI->Setup(card->itemId, ArsenalCardHolderUI::CardLayoutType::ArsenalInfo);
    nameText->SetToken("cards.title_" + card->displayName);
    situationText->SetText(CardUtil::GetSituationLabel(card->content.at->st));

    const Ref<CharacterLPHelper> attacker = co_await CreateAvatar(true);
    const Ref<CharacterLPHelper> partner = co_await CreateAvatar(false);
    if (!attacker || !partner)
        co_return false;
    StartRoutine(MoveCR(card, attacker, partner));
    // The fade starts after 0.5 - 0.2 = 0.3 seconds and is complete at 0.5.
    Tween::Fade(avatarImage, 1, fadeSeconds).Delay(settlingSeconds - fadeSeconds);
    co_return true;
}

// Gives null when the model could not be loaded. `local` only chooses the corner to stand in.
Task<Ref<CharacterLPHelper>> CardAnimationPreviewHelper::CreateAvatar(bool local)
{
    const AvatarPtr avatar = MatchUtil::CreateAvatarRandom(1, 1, anyBody, true);
    const Ref<CharacterLPHelper> fighter = co_await ContentUtil::LoadCharacterLPModel(avatar, contentContainer);
    if (fighter)
    {
        fighter->Setup(false, avatar);
        fighter->StandInCorner(local);
    }
    co_return fighter;
}

Routine CardAnimationPreviewHelper::MoveCR(CardPtr card, Ref<CharacterLPHelper> attacker,
                                           Ref<CharacterLPHelper> partner)
{
    const CardAttributeData& place = *card->content.at;
    // A clip that is missing now may be there later: the loop asks again each time round.
    while (true)
    {
        bool hasClips = true;
        // Both fighters report into the same flag, so one missing clip keeps both from playing in
        // this round.
        const auto note = [&](bool found) { hasClips = hasClips && found; };
        attacker->PrepareCard(card->itemId, EnumName(place.st), place.ps, true, note);
        partner->PrepareCard(card->itemId, EnumName(place.st), Opposite(place.ps), false, note);
        if (hasClips)
        {
            // Each side goes on at its start, or at its end should it never start.
            Future<> attackerUnder;
            Future<> partnerUnder;
            attacker->PlayCard(attackerUnder.Resolver({}), attackerUnder.Resolver({}));
            partner->PlayCard(partnerUnder.Resolver({}), partnerUnder.Resolver({}));
            // Waiting for one and then the other lasts as long as the slower of the two.
            co_await attackerUnder;
            co_await partnerUnder;
        }
        // Also reached when clips are missing, so the loop pauses before it asks again instead of
        // spinning.
        co_await Seconds(repeatSeconds);
    }
}

void CardAnimationPreviewHelper::OnUpdate()
{
    if (!Input::IsDown())
        return;
    const float turn = std::clamp(degreesPerDrag * Input::HorizontalAxis(), -mostDegreesPerFrame, mostDegreesPerFrame);
    contentContainer->SetLocalEuler(contentContainer->LocalEuler() + Vec3(0, turn, 0));
}

void CardAnimationPreviewHelper::CloseAction()
{
    // The member is emptied before the call, so closing again from within the callback cannot run
    // it twice.
    Invoke(std::exchange(completeCallback, {}));
    DestroyObject();
}
}
