/*
 * Turns SVG templates into text and SVG text into pixels. ExpandSvg pastes parameters and part
 * files until no opening braces are left; RenderSvg parses finished text with librsvg, draws it on
 * a Cairo surface and converts that to a Bitmap. The two share no state, so a template has to be
 * expanded before it is rendered.
 */
#include "content_builder/frame/Svg.hpp"

#include "content_builder/frame/Sources.hpp"

#include <cmath>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <memory>

namespace Ferrowind::Builder
{
namespace
{
/// Far more than any drawing needs; reaching it means that a part or parameter contains itself.
constexpr int MaxReplacements = 10'000;

// Makes a C release function usable as the deleter of a unique_ptr, so that the library objects
// below are freed on exceptions too.
template <auto Release>
struct Releaser
{
    void operator()(auto* object) const { Release(object); }
};

template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

[[noreturn]] void Throw(GError* error)
{
    // Takes over the error. The exception copies the message before the GError is freed.
    const Owned<GError, g_error_free> owned(error);
    throw std::runtime_error(error->message);
}

/// Cairo keeps premultiplied ARGB words.
Bitmap ToBitmap(cairo_surface_t* surface)
{
    // Cairo may hold back drawing, so the surface must be flushed before its memory is read.
    cairo_surface_flush(surface);
    Bitmap picture(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    // The words can be read in one run because an ARGB32 row is exactly four bytes per pixel, with
    // no padding.
    const auto* words = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    {
        const std::uint32_t word = *words++;
        const std::uint32_t alpha = word >> 24;
        for (int channel = 0; channel < 3 && alpha > 0; ++channel)
        {
            const std::uint32_t value = (word >> (16 - 8 * channel)) & 0xFF;
            // Undoes the premultiplication, rounding to nearest: a value of 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 is left out by the loop condition, as it would
            // divide by zero.
            picture.rgba[i + channel] = static_cast<std::uint8_t>((value * 255 + alpha / 2) / alpha);
        }
        picture.rgba[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    return picture;
}

std::string Replacement(const std::string& name, const SvgParameters& parameters,
                        const std::filesystem::path& partsFolder)
{
    if (name.starts_with('>'))
    {
        return ReadSource(partsFolder / (name.substr(1) + ".svg"));
    }
    const auto found = parameters.find(name);
    if (found == parameters.end())
    {
        throw std::runtime_error(fmt::format("no value for the parameter \"{}\"", name));
    }
    return found->second;
}
}

std::string ExpandSvg(std::string svg, const SvgParameters& parameters, const std::filesystem::path& partsFolder)
{
    // The pass that returns replaces nothing, so up to 9,999 replacements succeed.
    for (int count = 0; count < MaxReplacements; ++count)
    {
        // The last opening is always an innermost one.
        const auto open = svg.rfind("{{");
        if (open == svg.npos)
        {
            return svg;
        }
        const auto close = svg.find("}}", open);
        if (close == svg.npos)
        {
            throw std::runtime_error("a \"{{\" is never closed");
        }
        const auto name = svg.substr(open + 2, close - open - 2);
        // With icon set to "coin", "{{>icons/{{icon}}}}" first becomes "{{>icons/coin}}", and the
        // next pass pastes that part. The name is used exactly as written, including any spaces.
        svg.replace(open, close + 2 - open, Replacement(name, parameters, partsFolder));
    }
    throw std::runtime_error("a part or parameter contains itself");
}

Bitmap RenderSvg(std::string_view svg)
{
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!document)
    {
        Throw(error);
    }

    RsvgRectangle viewport{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(document.get(), &viewport.width, &viewport.height))
    {
        throw std::runtime_error("the svg element needs a width and a height in pixels");
    }
    // Rounding up keeps a fractional edge: a width of 31.5 gets 32 pixels, while the drawing
    // itself stays 31.5 wide.
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(viewport.width)),
                                   static_cast<int>(std::ceil(viewport.height))));
    const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
    if (!rsvg_handle_render_document(document.get(), canvas.get(), &viewport, &error))
    {
        Throw(error);
    }
    return ToBitmap(surface.get());
}
}
