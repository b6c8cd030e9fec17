/*
 * Keeps the fonts in the order they were added and finds them by walking that list. With two fonts
 * of one name the earlier is found, and the same order decides which font lends a letter.
 */
#include "engine/text/Fonts.hpp"

#include "engine/text/Font.hpp"
#include "engine/text/GlyphAtlas.hpp"

namespace Ferrowind
{
Fonts::Fonts() : atlas(std::make_unique<GlyphAtlas>()) {}

Fonts::~Fonts() = default;

void Fonts::Add(std::string family, const std::filesystem::path& file)
{
    auto font = std::make_unique<Font>(file, family == IconFamily);
    families.emplace_back(std::move(family), std::move(font));
}

Font* Fonts::Find(std::string_view family) const
{
    for (const auto& [name, font] : families)
        if (name == family)
            return font.get();
    return nullptr;
}

bool Fonts::Has(std::string_view family) const
{
    return Find(family) != nullptr;
}

bool Fonts::HasIcon(std::string_view name)
{
    // Asking first keeps Family from throwing when no icon font was added.
    return Has(IconFamily) && Family(IconFamily).Icon(name) != 0;
}

Font& Fonts::Family(std::string_view family)
{
    if (Font* font = Find(family))
        return *font;
    throw std::runtime_error(fmt::format("There is no font \"{}\"", family));
}

Font* Fonts::WithLetter(char32_t letter, Font& preferred)
{
    if (preferred.HasLetter(letter))
        return &preferred;
    // Icon fonts are passed over, so ordinary text does not borrow its letters from them.
    for (const auto& [name, font] : families)
        if (!font->HoldsIcons() && font->HasLetter(letter))
            return font.get();
    return nullptr;
}
}
