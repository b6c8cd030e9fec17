#pragma once

#include "engine/text/Fonts.hpp"
#include "engine/ui/Widget.hpp"

namespace Ferrowind
{
class Content;

/// The user interface as a whole: the size of the canvas, the fonts, and the canvases in their order.
class Ui
{
public:
    static constexpr Vec2 SmallestCanvas{1920, 1080};

    enum class Depth
    {
        BehindScene,
        OverScene
    };

    /// Gives the text for a token of the form "group.key".
    using Translator = std::function<std::string(std::string_view token)>;

    explicit Ui(Content& content);

    static Ui& Current();

    /// Adds units along the side on which the window is longer than 16:9.
    void FitTo(glm::ivec2 pixels);
    Vec2 CanvasSize() const { return canvasSize; }
    float PixelsPerUnit() const { return pixelsPerUnit; }

    Fonts& GetFonts() { return fonts; }

    /// Also looks up the token of every label again, so call it whenever the language changes.
    void SetTranslator(Translator value);
    std::string Translate(std::string_view token) const { return translator ? translator(token) : std::string(); }

    /// What takes a touch at a point of the canvas, topmost first.
    std::vector<Ref<Widget>> WidgetsAt(Vec2 point);
    Ref<Widget> WidgetAt(Vec2 point);

    /// The active canvases that lie in no other widget, back to front.
    std::vector<Canvas*> Canvases();

    void Draw(DrawList& list, Depth depth);

private:
    friend class Canvas;
    void Register(Canvas& canvas) { canvases.emplace_back(canvas); }

    Fonts fonts;
    Translator translator;
    std::vector<Ref<Canvas>> canvases;
    Vec2 canvasSize = SmallestCanvas;
    float pixelsPerUnit = 1;
};
}
