#include "engine/text/GlyphAtlas.hpp"

#include "engine/text/Font.hpp"

namespace Ferrowind
{
namespace
{
constexpr int SmallEm = 48;
constexpr int LargeEm = 120;
constexpr float LargeFromPixels = 56;
constexpr int ShelfStep = 16;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(Font& font, unsigned glyph, float sizeInPixels)
{
    const int pixelsPerEm = sizeInPixels < LargeFromPixels ? SmallEm : LargeEm;
    const auto [entry, isNew] = entries.try_emplace({&font, glyph, pixelsPerEm});
    if (isNew)
        entry->second = Add(font, glyph, pixelsPerEm);
    return entry->second;
}

void GlyphAtlas::MakeRoom()
{
    if (rowsInUse < Side * 7 / 8)
        return;
    entries.clear();
    shelves.clear();
    pixels.clear();
    rowsInUse = 0;
}

GlyphAtlas::Entry GlyphAtlas::Add(Font& font, unsigned glyph, int pixelsPerEm)
{
    const auto field = font.Rasterize(glyph, pixelsPerEm, static_cast<int>(std::lround(pixelsPerEm * Spread)));
    const auto place = field.values.empty() ? std::nullopt : Reserve(field.size + 1);
    if (!place)
        return {};

    pixels.resize(static_cast<std::size_t>(Side) * rowsInUse);
    for (int row = 0; row < field.size.y; ++row)
        std::copy_n(&field.values[row * field.size.x], field.size.x, &pixels[(place->y + row) * Side + place->x]);
    ++version;

    const Vec2 size = field.size;
    const Vec2 bottomLeft(field.topLeft.x, field.topLeft.y - size.y);
    const Vec2 uvBottomLeft(place->x, Side - place->y - size.y);
    const auto em = static_cast<float>(pixelsPerEm);
    return {{bottomLeft / em, (bottomLeft + size) / em},
            {uvBottomLeft / float{Side}, (uvBottomLeft + size) / float{Side}}};
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size)
{
    const int height = (size.y + ShelfStep - 1) / ShelfStep * ShelfStep;
    auto shelf =
        std::ranges::find_if(shelves, [&](const Shelf& s) { return s.height == height && s.used + size.x <= Side; });
    if (shelf == shelves.end())
    {
        if (rowsInUse + height > Side)
            return std::nullopt;
        shelf = shelves.insert(shelves.end(), {rowsInUse, height});
        rowsInUse += height;
    }
    shelf->used += size.x;
    return glm::ivec2(shelf->used - size.x, shelf->top);
}
}
