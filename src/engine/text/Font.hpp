#pragma once

#include "engine/Math.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Ferrowind
{
/// One font file. Its measures are in ems: fractions of the text's size.
class Font
{
public:
    struct ShapedGlyph
    {
        unsigned index = 0;
        unsigned letter = 0; ///< Which letter of the shaped word it starts at.
        float advance = 0;
        Vec2 offset{0, 0};
    };

    /// The distance to a glyph's edge, 128 on the edge and more inside, top row first.
    struct DistanceField
    {
        glm::ivec2 size{0, 0};
        glm::ivec2 topLeft{0, 0}; ///< In pixels from the left end of the baseline, y up.
        std::vector<std::uint8_t> values;
    };

    /// An icon font spells its glyphs by name. Throws when the file is no font.
    Font(const std::filesystem::path& file, bool holdsIcons);
    ~Font();

    bool HoldsIcons() const { return holdsIcons; }
    bool HasLetter(char32_t letter) const;
    float CapHeight() const { return capHeight; }

    /// The result is remembered, and valid until the next call.
    const std::vector<ShapedGlyph>& Shape(const std::u32string& word);

    /// The glyph with this name in an icon font, else 0.
    unsigned Icon(std::string_view name);

    /// Draws glyphs of one font file for one thread; another thread needs one of its own.
    class Rasterizer
    {
    public:
        explicit Rasterizer(const std::filesystem::path& file);
        ~Rasterizer();
        Rasterizer(const Rasterizer&) = delete;
        Rasterizer& operator=(const Rasterizer&) = delete;

        /// The field reaches `spread` pixels to each side of the edge.
        DistanceField Draw(unsigned glyph, int pixelsPerEm, int spread);

    private:
        FT_LibraryRec_* library = nullptr;
        FT_FaceRec_* face = nullptr;
        std::filesystem::path file;
    };

    const std::filesystem::path& File() const { return file; }

    /// On the thread that uses this font.
    DistanceField Rasterize(unsigned glyph, int pixelsPerEm, int spread);

private:
    struct Handles;

    const std::filesystem::path file;
    bool holdsIcons;
    std::unique_ptr<Handles> handles;
    float unitsPerEm = 1;
    float capHeight = 1;
    std::unordered_map<std::u32string, std::vector<ShapedGlyph>> shapedWords;
};
}
