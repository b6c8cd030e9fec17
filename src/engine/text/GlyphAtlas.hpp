#pragma once

#include "engine/render/Texture.hpp"

#include <map>
#include <tuple>

namespace Ferrowind
{
class Font;

/// The glyphs drawn so far, as distance fields in one picture. A field stays sharp when scaled, so each glyph is
/// kept in just two sizes. A field takes a millisecond or two to make, so glyphs about to be shown can be made on a
/// thread of their own; a glyph goes into the picture only when it is first drawn, in the same place either way.
class GlyphAtlas
{
public:
    GlyphAtlas();
    ~GlyphAtlas();

    static constexpr int Side = 2048;

    /// How far a field reaches to each side of the edge, in ems.
    static constexpr float Spread = 1.f / 6;

    struct Entry
    {
        Rect rect; ///< In ems from the left end of the baseline; empty for a blank.
        Rect uv;
    };

    const Entry& Find(Font& font, unsigned glyph, float sizeInPixels);

    /// Starts making the glyph elsewhere, unless it is here already, so that `Find` waits for less or nothing.
    void Prefetch(Font& font, unsigned glyph, float sizeInPixels);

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

    using Key = std::tuple<Font*, unsigned, int>;
    struct Drawing;
    class Drawer;

    Entry Add(const Key& key);
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);

    std::map<Key, Entry> entries;
    std::map<Key, std::shared_ptr<Drawing>> ahead; ///< Begun by `Prefetch`, and not yet found.
    std::unique_ptr<Drawer> drawer;
    std::vector<Shelf> shelves;
    std::vector<std::uint8_t> pixels;
    int rowsInUse = 0;
    int version = 0;
};
}
