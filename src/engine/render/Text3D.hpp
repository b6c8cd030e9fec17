#pragma once

#include "engine/render/Visual.hpp"
#include "engine/text/TextLayout.hpp"

namespace Ferrowind
{
/// A line of plain text in the world, centred on its object and read from the -z side. Sizes are in metres, and a text
/// wider than `width` shrinks. Given a `height` as well, it may take more lines before it shrinks further. What does
/// not fit at six tenths of its size is cut short with an ellipsis, so that it stays legible.
///
///     <Text3D text="00:00" font="display" size="0.4" width="1.5" align="center" color="gold"/>
///     <Text3D text="Ana" font="display" size="0.2" width="0.8" height="0.3" align="left"/>
class Text3D : public Visual
{
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    /// Layout allows for errors of half a unit, so it cannot work in metres.
    static constexpr float LayoutSize = 100;
    /// How far a text shrinks before it is cut short: a name on a board across the arena must still be read.
    static constexpr float SmallestShare = 0.6f;

    Color color;

    /// The text as it is drawn, in layout units, with the box that it is set in.
    const TextLayout& Typeset() const;
    Rect Box() const;
    /// Metres in the object's own space per layout unit.
    float MetresPerUnit() const;

    void AddTo(View& view, const Mat4& world) override;
    void Describe(Fields& fields) override;

private:
    /// What was last drawn, kept while the text, its colour and the glyphs' places in the atlas stay the same.
    struct Drawn
    {
        std::string text;
        Color color;
        int atlasVersion = 0;
        std::shared_ptr<Mesh> mesh;
    };

    std::string text;
    std::string font = "display";
    float size = 0.3f;
    float width = 0;
    float height = 0;
    TextAlign align = TextAlign::Center;
    mutable std::optional<std::pair<std::string, TextLayout>> typeset; ///< With the text that it sets.
    std::optional<Drawn> drawn;
};
}
