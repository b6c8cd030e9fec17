/*
 * Fades the step dialogs in and out, and cuts soft spotlights into the dimmed screen. A dialog
 * announces its hiding only after the fade and just before it is destroyed, so listeners still get
 * a live object. The overlay moves its lights after each frame's update and draws a mask for a
 * light only when its size in pixels changes.
 */
#include "game/tutorial/TutorialModals.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;

// A spotlight is a rounded rectangle, a little larger than its subject, with a soft edge.
constexpr float lightMargin = 16;
constexpr float lightRadius = 32;
constexpr float softEdge = 24;
constexpr float unitsPerPixel = 4;

TexturePtr MakeMask(glm::ivec2 pixels)
{
    Bitmap mask(pixels.x, pixels.y, Color::White());
    const Vec2 middle = Vec2(pixels) / 2.f;
    // Half the size of the part inside the rounded corners. For 50 by 40 pixels: (100, 80) - 24 -
    // 32 = (44, 24). Across the middle the light is full up to 44 + 32 = 76 units from the centre
    // and fades to nothing at 100, the mask's edge.
    const Vec2 straight = middle * unitsPerPixel - softEdge - lightRadius;
    for (int index = 0; index < pixels.x * pixels.y; ++index)
    {
        const Vec2 point = glm::abs(Vec2(index % pixels.x, index / pixels.x) + 0.5f - middle) * unitsPerPixel;
        const float outside = glm::length(glm::max(point - straight, 0.f)) - lightRadius;
        mask.rgba[index * 4 + 3] = static_cast<std::uint8_t>(255 * (1 - glm::smoothstep(0.f, softEdge, outside)));
    }
    return Texture::FromBitmap(std::move(mask));
}
}

DODU_COMPONENT(TutorialOverlay);

void TutorialBaseModal::Show()
{
    if (std::exchange(showing, true))
        return;
    // Not quite transparent, so that it keeps touches from the scene from the first frame on.
    GetWidget().SetAlpha(0.001f);
    Tween::Fade(GetWidget(), 1, fadeSeconds).Delay(fadeSeconds);
}

void TutorialBaseModal::Hide()
{
    if (!std::exchange(showing, false))
        return;
    // Stops a fade-in that still waits or runs, which would work against the fade-out.
    Tween::Kill(GetWidget(), Tween::Channel::Opacity);
    Tween::Fade(GetWidget(), 0, fadeSeconds).OnComplete(this, [this] {
        tutorialBaseModalHide.Raise(this);
        DestroyObject();
    });
}

void TutorialOverlay::Follow(int index, Ref<Widget> target)
{
    targets.at(index) = std::move(target);
    // Places the light at once instead of waiting for the next late update.
    OnLateUpdate();
}

void TutorialOverlay::OnLateUpdate()
{
    for (const int index : {0, 1})
    {
        // Without a widget the light is left as it was.
        if (!targets[index])
            continue;
        const Rect lit = targets[index]->WorldRect().Grown(lightMargin + softEdge);
        const glm::ivec2 pixels = glm::round(lit.Size() / unitsPerPixel);
        Spotlight& light = GetComponent<Dimmer>()->Light(index);
        light.centre = lit.Centre();
        light.size = lit.Width();
        if (!light.mask || light.mask->Size() != Vec2(pixels))
            light.mask = MakeMask(pixels);
    }
}
}
