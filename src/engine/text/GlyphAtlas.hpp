#pragma once

#include "engine/render/Texture.hpp"

#include <map>
#include <tuple>

namespace Ferrowind
{
class Font;

/// The glyphs drawn so far, as distance fields in one picture. A field stays sharp when scaled, so each glyph is
/// kept in just two sizes.
class GlyphAtlas
{
public:
    static constexpr int Side = 2048;

    /// How far a field reaches to each side of the edge, in ems.
    static constexpr float Spread = 1.f / 6;

    struct Entry
    {
        Rect rect; ///< In ems from the left end of the baseline; empty for a blank.
        Rect uv;
    };

    const Entry& Find(Font& font, unsigned glyph, float sizeInPixels);

    /// Forgets everything when little room is left. Entries found earlier must have been drawn by now.
    void MakeRoom();

    /// One byte a pixel, top row first.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    int RowsInUse() const { return rowsInUse; }

    /// Goes up whenever the pixels change.
    int Version() const { return version; }

    /// For the renderer alone.
    std::unique_ptr<DeviceCopy> deviceCopy;

private:
    struct Shelf
    {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    Entry Add(Font& font, unsigned glyph, int pixelsPerEm);
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);

    std::map<std::tuple<const Font*, unsigned, int>, Entry> entries;
    std::vector<Shelf> shelves;
    std::vector<std::uint8_t> pixels;
    int rowsInUse = 0;
    int version = 0;
};
}
