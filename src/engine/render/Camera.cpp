/*
 * Finds the cameras of a scene, converts between their pictures and the world, and gathers what
 * each one sees into a `View` for the renderer. Cameras register themselves in `OnCreate`, and
 * `All` drops the freed ones and sorts the rest by their place in the tree, which decides which
 * camera `Main` returns. `HalfExtent` is the shared base of the projection and both point
 * conversions, so that what is drawn and what is picked agree. `DrawCameras` draws the targets
 * before the window.
 */
#include "engine/render/Camera.hpp"

#include "engine/Engine.hpp"
#include "engine/content/Fields.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Visual.hpp"
#include "engine/scene/Scene.hpp"

namespace Ferrowind
{
namespace
{
constexpr std::string_view DefaultLayer = "Default";
constexpr float ReferenceAspect = Ui::SmallestCanvas.x / Ui::SmallestCanvas.y;

glm::ivec2 CanvasPixels()
{
    return glm::round(Ui::Current().CanvasSize());
}

/// Every camera that has been in the scene and is not yet freed. A scene holds thousands of objects and a handful of
/// cameras.
std::vector<Ref<Camera>>& Made()
{
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

/// The sibling indices from the top of the scene down to the object.
std::vector<int> PlaceInTree(const Object& object)
{
    std::vector<int> place;
    for (const Object* at = &object; at; at = at->Parent().Get())
        place.push_back(at->SiblingIndex());
    // The walk went upwards; reversed, the lists compare in the order of the tree: {0, 2} comes
    // before {0, 2, 1}, and that before {0, 3}.
    std::ranges::reverse(place);
    return place;
}

/// The object that begins the world in which the camera stands, when that world hangs below a widget: the topmost of
/// its ancestors, itself included, that is no widget and whose parent is one. Null for a camera of the scene.
Object* StageOf(Object& object)
{
    Object* stage = nullptr;
    // The loop stops at the first widget, so a camera whose own object is a widget has no stage.
    for (Object* at = &object; at && !at->AsWidget(); at = at->Parent().Get())
        if (const Ref<Object> parent = at->Parent(); parent && parent->AsWidget())
            stage = at;
    return stage;
}
}

void Camera::OnCreate()
{
    Made().emplace_back(this);
}

DODU_COMPONENT(Camera);

std::vector<Ref<Camera>> Camera::All()
{
    // Nothing unregisters a camera, so freed ones are dropped here, before the loop below
    // dereferences the rest.
    std::erase_if(Made(), [](const Ref<Camera>& camera) { return !camera; });
    std::vector<std::pair<std::vector<int>, Ref<Camera>>> live;
    for (const Ref<Camera>& camera : Made())
        if (camera->GetObject().IsActiveInHierarchy())
            live.emplace_back(PlaceInTree(camera->GetObject()), camera);
    std::ranges::sort(live, {}, [](const auto& entry) { return entry.first; });
    std::vector<Ref<Camera>> cameras;
    cameras.reserve(live.size());
    for (auto& entry : live)
        cameras.push_back(std::move(entry.second));
    return cameras;
}

Ref<Camera> Camera::Main()
{
    for (const Ref<Camera>& camera : All())
        if (camera->main && !camera->target && camera->IsLive())
            return camera;
    return nullptr;
}

void Camera::Describe(Fields& fields)
{
    // Set before the fields are read, so a camera described by a template is a main one unless the
    // template says otherwise, while one made in code keeps `false`.
    main = true;
    DODU_SETTINGS(fields, main, fieldOfView, orthographic, orthographicSize, nearClip, farClip, background, layers);
}

glm::ivec2 Camera::PixelSize() const
{
    return target ? glm::ivec2(target->Size()) : CanvasPixels();
}

Vec2 Camera::HalfExtent(Vec2 size, float depth) const
{
    const float aspect = size.x / size.y;
    // In perspective the extent grows with depth: 40 degrees at depth 10 gives 10 * tan(20°),
    // about 3.64.
    float height = orthographic ? orthographicSize : depth * std::tan(glm::radians(fieldOfView) / 2);
    // Only a picture of the canvas's size is adjusted. On a canvas narrower than the reference,
    // the height grows by the same factor by which the aspect shrank, so the visible width stays
    // that of the reference.
    if (size == Vec2(CanvasPixels()))
        height *= std::max(ReferenceAspect / aspect, 1.f);
    return {height * aspect, height};
}

Vec3 Camera::ScreenToWorld(Vec2 screenPoint, float depth) const
{
    const Vec2 size = PixelSize();
    // Maps pixels to -1 to 1 across the picture: x = 960 of 1280 becomes 0.5, half way from the
    // middle to the right edge.
    const Vec3 seen((screenPoint / size * 2.f - 1.f) * HalfExtent(size, depth), depth);
    return GetObject().Position() + GetObject().Rotation() * seen;
}

Vec3 Camera::WorldToScreen(Vec3 point) const
{
    const Vec2 size = PixelSize();
    const Vec3 seen = glm::inverse(GetObject().Rotation()) * (point - GetObject().Position());
    return {(Vec2(seen) / HalfExtent(size, seen.z) + 1.f) / 2.f * size, seen.z};
}

Bitmap Camera::Capture(int width, int height) const
{
    if (Renderer* renderer = Engine::Current().GetRenderer())
        return renderer->Capture(MakeView(Vec2(width, height)), {width, height});
    return Bitmap(width, height, background.value_or(Color::Clear()));
}

View Camera::MakeView(Vec2 size) const
{
    // A frustum is given by its borders on the near plane, hence the extent at `nearClip`; the
    // orthographic extent ignores depth.
    const Vec2 half = HalfExtent(size, nearClip);
    const auto project = orthographic ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
    View view{.worldToView =
                  glm::translate(glm::mat4_cast(glm::inverse(GetObject().Rotation())), -GetObject().Position()),
              .projection = project(-half.x, half.x, -half.y, half.y, nearClip, farClip),
              .background = background,
              .target = target};
    const bool seesDefault = layers.empty() || std::ranges::count(layers, DefaultLayer) > 0;
    Collect(Scene::Current().Root(), Mat4(1), seesDefault, view);
    if (Object* stage = StageOf(GetObject()))
    {
        // The walk above passes by every widget, and with them by this stage.
        std::vector<const Object*> above;
        // Layers are inherited from above, so the ancestors are gathered upwards and then read
        // from the top down. With `layers` of "Model", a stage on "Default" below a widget on
        // "Model" is seen.
        for (const Object* at = stage->Parent().Get(); at; at = at->Parent().Get())
            above.push_back(at);
        bool seen = seesDefault;
        for (const Object* at : above | std::views::reverse)
            seen = layers.empty() || at->Layer() == DefaultLayer ? seen : std::ranges::count(layers, at->Layer()) > 0;
        Collect(*stage, stage->Parent()->WorldMatrix(), seen, view);
    }
    return view;
}

void Camera::Collect(Object& from, const Mat4& parentWorld, bool parentSeen, View& view) const
{
    const bool inherits = layers.empty() || from.Layer() == DefaultLayer;
    const bool seen = inherits ? parentSeen : std::ranges::count(layers, from.Layer()) > 0;
    const Mat4 world = parentWorld * from.LocalMatrix();
    if (Visual* visual = seen ? from.FindPart<Visual>() : nullptr; visual && visual->IsLive())
        visual->AddTo(view, world);
    // Children are visited even when this object is not seen, because a child may name a layer
    // that is. An inactive child or a widget ends the walk for all below it.
    for (const auto& child : from.OwnedChildren())
        if (child->IsActive() && !child->AsWidget())
            Collect(*child, world, seen, view);
}

void DrawCameras(Renderer& renderer)
{
    // Targets come first, so that the main camera's picture can show what was drawn into them in
    // the same frame.
    for (const Ref<Camera>& camera : Camera::All())
        if (camera->target && camera->IsLive())
            renderer.Draw(camera->MakeView(camera->PixelSize()));
    if (const Ref<Camera> camera = Camera::Main())
        renderer.Draw(camera->MakeView(camera->PixelSize()));
}
}
