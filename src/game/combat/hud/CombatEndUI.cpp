/*
 * Shows how the fight ended, with a banner whose word, message, icon, sound and colour follow from
 * the result. SetResult fills it in from a table of known endings, and the animation methods fade
 * it in and out. The panel is inactive while hidden, and ShowAnimation makes it active again
 * before the fade.
 */
#include "game/combat/hud/CombatEndUI.hpp"

#include "game/core/sound/SoundManager.hpp"
#include "texts/clash.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;
constexpr float arrivalScale = 1.4f;

struct Ending
{
    ResolutionMatch resolution;
    StateMatch state;
    TextToken message;
};

using enum ResolutionMatch;
// Each pair of result and state appears once. A draw is known only on points, so any other draw
// finds no entry.
const Ending endings[] = {
    {Win, StateMatch::EndPoint, Texts::clash::winpoints_token},
    {Win, StateMatch::EndFinalized, Texts::clash::winfinalization_token},
    {Win, StateMatch::EndDisqualified, Texts::clash::windisqualified_token},
    {Win, StateMatch::EndSurrender, Texts::clash::winsurrender_token},
    {Win, StateMatch::EndDisconnection, Texts::clash::windisconnect_token},
    {Lose, StateMatch::EndPoint, Texts::clash::losepoints_token},
    {Lose, StateMatch::EndFinalized, Texts::clash::losefinalization_token},
    {Lose, StateMatch::EndDisqualified, Texts::clash::losedisqualified_token},
    {Lose, StateMatch::EndSurrender, Texts::clash::losesurrender_token},
    {Lose, StateMatch::EndDisconnection, Texts::clash::losedisconnect_token},
    {Draw, StateMatch::EndPoint, Texts::clash::tieresult_token},
};

struct Look
{
    TextToken word;
    const char* icon;
    Sound sound;
    Color color;
};
}

DODU_COMPONENT(CombatEndUI);

void CombatEndUI::Describe(Fields& fields)
{
    DODU_BIND(fields, banner, turnText, messageText, cardImage, touchText, confetti, tinted);
    DODU_SETTINGS(fields, winColor, loseColor, tieColor);
    DODU_HANDLERS(fields, EndAction);
}

void CombatEndUI::SetResult(ResolutionMatch resolution, StateMatch state, bool showTouchText)
{
    // Set before the lookup, so it applies even when the ending is not in the table.
    touchText->SetActive(showTouchText);
    const auto ending = std::ranges::find_if(
        endings, [&](const Ending& known) { return known.resolution == resolution && known.state == state; });
    // An unknown pair leaves the earlier texts, icon and colours in place and plays no sound.
    if (ending == std::end(endings))
        return;

    // Only the message depends on how the fight ended; the look depends on the result alone, with
    // a draw as the last case.
    const Look look = resolution == Win ? Look{Texts::clash::win_token, "emoji_events", Sound::WinCombat, winColor}
                      : resolution == Lose
                          ? Look{Texts::clash::lose_token, "heart_broken", Sound::LoseCombat, loseColor}
                          : Look{Texts::clash::tie_token, "handshake", Sound::TieCombat, tieColor};
    turnText->SetText(look.word());
    messageText->SetText(ending->message());
    cardImage->SetIcon(look.icon);
    confetti->SetActive(resolution == Win);
    for (const Ref<Widget>& part : tinted)
        part->SetTint(look.color);
    // Cuts off the effect still playing, so that it does not sound over the result.
    SoundManager::Instance()->StopEffect();
    PlayEffect(look.sound);
}

void CombatEndUI::InitializeAnimation()
{
    GetWidget().SetAlpha(0);
    SetActive(false);
}

void CombatEndUI::ShowAnimation(Action onTouch)
{
    // Only stored here: the end of the fade does not call it.
    completeCallback = std::move(onTouch);
    SetActive(true);
    // Ends a fade out that may still be running and would work against the new one.
    Tween::Kill(GetWidget());
    Tween::Fade(GetWidget(), 1, fadeSeconds);
    banner->SetLocalScale(arrivalScale);
    // Takes 0.5 seconds, twice the fade. OutBack overshoots, so the banner shrinks a little below
    // full size before it settles.
    Tween::Scale(banner, 1, 2 * fadeSeconds).SetEase(Ease::OutBack);
}

void CombatEndUI::HideAnimation(Action onHidden)
{
    Tween::Kill(GetWidget());
    // The callback is captured by value because it runs after this method has returned. It is
    // called once the panel is inactive.
    Tween::Fade(GetWidget(), 0, fadeSeconds).OnComplete(this, [this, onHidden] {
        SetActive(false);
        Invoke(onHidden);
    });
}
}
