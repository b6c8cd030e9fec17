/*
 * Holds what all canvases share: the fonts, the translator and the scale between pixels and canvas
 * units. Canvases register themselves, and the sorted list of those on show drives both drawing,
 * back to front, and hit testing, front to back. A new canvas size or translator is passed on by
 * walking the current scene.
 */
#include "engine/ui/Ui.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"

#include <fmt/format.h>

#include <ranges>

namespace Ferrowind
{
Ui::Ui(Content& content)
{
    for (const std::string family : {"body", "display", "bold"})
        fonts.Add(family, content.File("Fonts/" + family + ".otf"));
    fonts.Add(std::string(Fonts::IconFamily), content.File("Fonts/icons.ttf"));
    // The callback keeps a reference to the content, which must therefore outlive the fonts' use
    // of it.
    fonts.SetSpriteSource([&content](std::string_view name) {
        const std::string address = fmt::format("Textures/Inline/{}.png", name);
        return content.Has(address) ? content.Cached<Texture>(address, Texture::FromFile) : nullptr;
    });
}

Ui& Ui::Current()
{
    return Engine::Current().ui;
}

void Ui::FitTo(glm::ivec2 pixels)
{
    const Vec2 window = glm::max(pixels, 1);
    // The smaller ratio keeps at least 1920 by 1080 units in view: 2400 by 1080 pixels give a
    // scale of 1 and 2400 units across, while 1280 by 960 give two thirds and 1920 by 1440 units.
    pixelsPerUnit = std::min(window.x / SmallestCanvas.x, window.y / SmallestCanvas.y);
    const Vec2 fitted = glm::round(window / pixelsPerUnit);
    if (std::exchange(canvasSize, fitted) == fitted)
        return;
    // Marking the topmost widgets is enough, since a changed size makes each arrange its children
    // anew.
    Scene::Current().Root().Visit([](Object& object) {
        if (Widget* widget = object.AsWidget(); widget && !widget->ParentWidget())
            widget->InvalidateLayout();
    });
}

void Ui::SetTranslator(Translator value)
{
    translator = std::move(value);
    for (const Ref<Text>& label : Scene::Current().Root().GetComponentsInChildren<Text>())
        label->Retranslate();
}

std::vector<Canvas*> Ui::Canvases()
{
    // Canvases do not unregister, so references to destroyed ones are dropped here.
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    std::vector<Canvas*> shown;
    for (const Ref<Canvas>& canvas : canvases)
        if (canvas->IsActiveInHierarchy() && !canvas->ParentWidget())
            shown.push_back(canvas.Get());
    // Stable, so that canvases of equal order stay in the order in which they registered.
    std::ranges::stable_sort(shown, {}, &Canvas::Order);
    return shown;
}

std::vector<Ref<Widget>> Ui::WidgetsAt(Vec2 point)
{
    std::vector<Ref<Widget>> hits;
    const std::vector<Canvas*> shown = Canvases();
    for (Canvas* canvas : shown | std::views::reverse)
        canvas->CollectHits(point, hits);
    return hits;
}

Ref<Widget> Ui::WidgetAt(Vec2 point)
{
    const std::vector<Ref<Widget>> hits = WidgetsAt(point);
    return hits.empty() ? nullptr : hits.front();
}

void Ui::Draw(DrawList& list, Depth depth)
{
    for (Canvas* canvas : Canvases())
        if ((canvas->Order() < 0) == (depth == Depth::BehindScene))
            canvas->Draw(list);
}
}
