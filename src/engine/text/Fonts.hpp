#pragma once

#include "engine/render/Texture.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ferrowind
{

class Font;
class GlyphAtlas;

/// The game's fonts by family name, and the pictures that <sprite> tags stand for. It must outlive its layouts.
class Fonts
{
public:
    /// The family whose texts are icon names, such as "settings".
    static constexpr std::string_view IconFamily = "icons";

    using SpriteSource = std::function<TexturePtr(std::string_view name)>;

    Fonts();
    ~Fonts();

    /// Throws when the file is no font. A letter that a family lacks comes from the first added family that has it.
    void Add(std::string family, const std::filesystem::path& file);
    bool Has(std::string_view family) const;
    bool HasIcon(std::string_view name);

    /// A name for which the source gives null is drawn as the icon of that name, if there is one.
    void SetSpriteSource(SpriteSource source) { spriteSource = std::move(source); }
    TexturePtr Sprite(std::string_view name) const { return spriteSource ? spriteSource(name) : nullptr; }

    /// Throws for an unknown family.
    Font& Family(std::string_view family);

    /// `preferred` if it has the letter, else the font to fall back on; null when none has it.
    Font* WithLetter(char32_t letter, Font& preferred);

    GlyphAtlas& Atlas() { return *atlas; }

private:
    Font* Find(std::string_view family) const;

    std::vector<std::pair<std::string, std::unique_ptr<Font>>> families;
    std::unique_ptr<GlyphAtlas> atlas;
    SpriteSource spriteSource;
};

}
