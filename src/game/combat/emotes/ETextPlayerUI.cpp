/*
 * Shows a chat text on a card and, for a speech bubble, animates it. CreateETextSample empties the
 * holder, builds the card and puts the player on the card's own object, so that the player's
 * scaling moves the whole card. The picker uses the same card without a player or arrows.
 */
#include "game/combat/emotes/ETextPlayerUI.hpp"

#include "game/avatar/AvatarUtil.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr float scaleSeconds = 0.25f;
constexpr float showSeconds = 3;
}

DODU_COMPONENT(ETextCardUI);

void ETextCardUI::Setup(std::string textId, bool showLocalArrow, bool showRemoteArrow)
{
    id = std::move(textId);
    localArrow->SetActive(showLocalArrow);
    remoteArrow->SetActive(showRemoteArrow);
    // `textId` has been moved from by now, so the lookup has to use `id`.
    etextText->SetText(AvatarUtil::GetEText(id));
}

Routine ETextPlayerUI::SpeakCR(std::string id)
{
    PlayEffect(Sound::ArsenalGreenButton);
    GetWidget().SetLocalScale(0);
    co_await Tween::Scale(GetWidget(), 1, scaleSeconds).SetEase(Ease::OutBack);
    // The delay is the time for reading: 0.25 s of growing, 3 s of standing and 0.25 s of
    // shrinking make 3.5 s before the event.
    co_await Tween::Scale(GetWidget(), 0, scaleSeconds).Delay(showSeconds);
    EventUtil::Emote::OnPlayComplete.Raise(id);
}

Ref<ETextPlayerUI> AvatarUtil::CreateETextSample(const std::string& id, bool local, const Ref<Widget>& holder)
{
    holder->DestroyChildren();
    const auto card = Content::Current().LoadTemplate(ETextCardUI::templateAddress).Instantiate<ETextCardUI>(holder);
    card->Setup(id, local, !local);
    const Ref<ETextPlayerUI> player = card->GetObject().AddComponent<ETextPlayerUI>();
    player->Setup(id);
    return player;
}
}
