/*
 * Loads the still picture of an emote and plays the animated one. CreateEmoteSample builds the
 * emote from its template and adds a player, whose routine sizes it, waits for the animation and
 * reports the end through `OnPlayComplete`.
 */
#include "game/combat/emotes/EmotePlayerUI.hpp"

#include "engine/animation/WidgetAnimator.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/content/TextureUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr float scaleSeconds = 0.25f;
constexpr float shortestShowSeconds = 2.75f;
}

DODU_COMPONENT(EmoteCardUI);

Routine EmoteCardUI::Setup(std::string emoteId)
{
    // Stored ahead of the wait, so a tap while the picture is still loading already finds the
    // right id.
    id = std::move(emoteId);
    co_await TextureUtil::LoadEmoteSprite(id + "_thumb", emoteImage);
}

Routine EmotePlayerUI::StartEmote(std::string id, bool local, bool scale)
{
    Widget& emote = GetWidget();
    emote.StretchToParent();
    const Vec3 fullSize(local ? 1 : -1, 1, 1);
    emote.SetLocalScale(scale ? Vec3(0) : fullSize);
    // The layer sits inside the mirrored emote, so its own -1 cancels the parent's: -1 times -1 is
    // 1, and the letters read the right way round.
    if (const Ref<Object> lettering = emote.Find("Lettering"))
        lettering->SetLocalScale(fullSize);
    if (scale)
        Tween::Scale(emote, fullSize, scaleSeconds).SetEase(Ease::OutBack);

    // Without an animation state there is nothing to wait for: the event follows at once and the
    // emote stays in view.
    if (const auto animator = GetComponent<WidgetAnimator>(); animator && animator->HasState())
    {
        animator->Restart();
        // A clip of 2 s at half speed is given its 4 s, while the same clip at full speed is held
        // for 2.75 s.
        co_await Seconds(std::max(animator->Length() / animator->Speed(), shortestShowSeconds));
        if (scale)
            co_await Tween::Scale(emote, 0, scaleSeconds);
    }
    EventUtil::Emote::OnPlayComplete.Raise(id);
}

Ref<EmotePlayerUI> AvatarUtil::CreateEmoteSample(const std::string& id, bool local, bool scale,
                                                 const Ref<Widget>& holder)
{
    holder->DestroyChildren();
    const Ref<Object> emote = ContentUtil::Instantiate("Emojis/" + id + ".xml", id, holder);
    // The holder has already been emptied by now, so an unknown id leaves it bare.
    if (!emote)
        return nullptr;
    const Ref<EmotePlayerUI> player = emote->AddComponent<EmotePlayerUI>();
    player->Setup(id, local, scale);
    return player;
}
}
