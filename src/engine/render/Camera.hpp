#pragma once

#include "engine/render/View.hpp"
#include "engine/scene/Component.hpp"

namespace Ferrowind
{
class Renderer;

/// Looks along its object's +z. Every frame it draws into its target if it has one, or into the window if it is the
/// main camera; any other camera only takes pictures with `Capture`. It sees no widget, nor anything below one: the
/// canvases draw those. A camera that stands in a world below a widget, as a picture of a model in a screen does, sees
/// that world as well.
///
///     <Camera position="0 1.2 -4" rotation="8 0 0" fieldOfView="40" background="ink"/>
class Camera : public Component
{
public:
    /// The first live camera that came from a template and has no target; `main="false"` keeps one out.
    static Ref<Camera> Main();

    /// Those whose objects are active in the hierarchy, in the order of the scene's tree. It walks no tree.
    static std::vector<Ref<Camera>> All();

    /// Vertical, in degrees. In a window taller than 16:9 it spans the middle 1080 units, as the canvas does.
    float fieldOfView = 40;
    bool orthographic = false;
    float orthographicSize = 1; ///< Half the height of what it sees.
    float nearClip = 0.2f;
    float farClip = 100;

    /// Without one, a target is transparent and the window keeps its own colour.
    std::optional<Color> background;

    /// What it sees; empty is all. An object on "Default" counts as being on its parent's layer.
    std::vector<std::string> layers;

    TexturePtr target;

    /// The target's size, or else the canvas's.
    glm::ivec2 PixelSize() const;

    /// The point that shows at `screenPoint` (from the bottom left), `depth` metres ahead. A negative depth lies behind
    /// the camera, mirrored through the middle of the picture.
    Vec3 ScreenToWorld(Vec2 screenPoint, float depth) const;

    /// The inverse: x and y on the screen, and the depth as z.
    Vec3 WorldToScreen(Vec3 point) const;

    /// What it sees right now. A game without a graphics device gets the plain background.
    Bitmap Capture(int width, int height) const;

    View MakeView(Vec2 size) const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    Vec2 HalfExtent(Vec2 size, float depth) const;
    void Collect(Object& from, const Mat4& parentWorld, bool parentSeen, View& view) const;

    bool main = false;
};

/// Draws every live camera that has a target, and then the main one.
void DrawCameras(Renderer& renderer);
}
