/*
 * Shapes words into measured glyphs with HarfBuzz and renders single glyphs as distance fields
 * with FreeType, both from one font file. Shape stores its result per word and hands out
 * references into that store; Icon builds on it by shaping a whole name and looking at what comes
 * out. HarfBuzz measures are divided by the units per em, so a caller multiplies them by a text
 * size. A Rasterizer takes only the path from its font, so another thread can open one without
 * touching the HarfBuzz handles.
 */
#include "engine/text/Font.hpp"

#include "base/Strings.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>

namespace Ferrowind
{
namespace
{
// At this count the whole store is emptied, so no order of use has to be tracked.
constexpr std::size_t MostRememberedWords = 8192;

/// Ligatures would hide caret positions, and turn a name such as "a->b" into an arrow.
constexpr hb_feature_t NoLigatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};
}

/// HarfBuzz measures; FreeType is opened only once a glyph is drawn.
struct Font::Handles
{
    ~Handles()
    {
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
    }

    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
    std::unique_ptr<Rasterizer> rasterizer;
};

Font::Font(const std::filesystem::path& file, bool holdsIcons)
    : file(file), holdsIcons(holdsIcons), handles(std::make_unique<Handles>())
{
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    handles->font = hb_font_create(face);
    unitsPerEm = static_cast<float>(hb_face_get_upem(face));
    // An unreadable file gives an empty blob and so a face without glyphs, which means this one
    // test covers both a missing file and one of another kind.
    const bool isFont = hb_face_get_glyph_count(face) > 0;
    // The font holds a reference to the face, and the face one to the blob, so both can be let go
    // here while the font lives on.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    if (!isFont)
        throw std::runtime_error(fmt::format("{} is not a font", file.string()));

    // The top of the H above the baseline: 1400 of 2000 units gives 0.7. Icon fonts, and fonts
    // without an H, keep the default of one full em.
    hb_codepoint_t capital = 0;
    hb_glyph_extents_t extents{};
    if (!holdsIcons && hb_font_get_nominal_glyph(handles->font, 'H', &capital) &&
        hb_font_get_glyph_extents(handles->font, capital, &extents))
        capHeight = extents.y_bearing / unitsPerEm;
}

Font::~Font() = default;

bool Font::HasLetter(char32_t letter) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(handles->font, letter, &glyph);
}

const std::vector<Font::ShapedGlyph>& Font::Shape(const std::u32string& word)
{
    if (const auto known = shapedWords.find(word); known != shapedWords.end())
        return known->second;
    // This must come before the new word goes in, or its own result would be wiped too. It also
    // ends the life of every reference returned earlier.
    if (shapedWords.size() >= MostRememberedWords)
        shapedWords.clear();

    hb_buffer_t* buffer = handles->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(word.data()), static_cast<int>(word.size()), 0,
                        -1);
    // Guessing fills in only what is unset, so the direction is fixed first and just the script
    // and language come from the letters.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    // Icon fonts join the letters of a name into one glyph by ligature, so for them no feature is
    // switched off.
    hb_shape(handles->font, buffer, NoLigatures, holdsIcons ? 0 : std::size(NoLigatures));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph>& glyphs = shapedWords[word];
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, places[i].x_advance / unitsPerEm,
                          Vec2(places[i].x_offset, places[i].y_offset) / unitsPerEm});
    return glyphs;
}

unsigned Font::Icon(std::string_view name)
{
    const auto& glyphs = Shape(Strings::Decode(name));
    // A single letter gives one glyph without being a name, hence the length test. Eight letters
    // that come out as one glyph are an icon; eight glyphs are plain letters.
    return name.size() > 1 && glyphs.size() == 1 ? glyphs.front().index : 0;
}

Font::DistanceField Font::Rasterize(unsigned glyph, int pixelsPerEm, int spread)
{
    if (!handles->rasterizer)
        handles->rasterizer = std::make_unique<Rasterizer>(file);
    return handles->rasterizer->Draw(glyph, pixelsPerEm, spread);
}

Font::Rasterizer::Rasterizer(const std::filesystem::path& file) : file(file)
{
    // A failure here leaves `face` null, and Draw throws for it later.
    if (FT_Init_FreeType(&library) == 0)
        FT_New_Face(library, file.c_str(), 0, &face);
}

Font::Rasterizer::~Rasterizer()
{
    // This also frees the face that was opened from the library.
    FT_Done_FreeType(library);
}

Font::DistanceField Font::Rasterizer::Draw(unsigned glyph, int pixelsPerEm, int spread)
{
    if (!face)
        throw std::runtime_error(fmt::format("Cannot draw with the font {}", file.string()));

    // Distances taken from the rendered glyph are quicker than from its outline, and right where contours overlap.
    FT_Property_Set(library, "bsdf", "spread", &spread);
    FT_Set_Pixel_Sizes(face, 0, pixelsPerEm);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The order matters: the plain rendering shows whether there is anything to draw, and the
    // field is then made from it. `bitmap` refers to the glyph slot, so afterwards it describes
    // the field. A blank such as a space ends at the row test.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 || bitmap.rows == 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0)
        return {};

    DistanceField field{{bitmap.width, bitmap.rows}, {face->glyph->bitmap_left, face->glyph->bitmap_top}};
    // Rows may be padded, so each starts a whole pitch after the last while only its width is
    // copied.
    for (int row = 0; row < field.size.y; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, bitmap.width, std::back_inserter(field.values));
    return field;
}
}
