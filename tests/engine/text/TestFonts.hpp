#pragma once

#include "engine/text/Fonts.hpp"
#include "testing/Folders.hpp"

namespace Ferrowind::Testing
{
/// The game's four fonts, and a red picture twice as wide as high as the sprite "token".
struct TestFonts : Fonts
{
    TestFonts()
    {
        for (const std::filesystem::path file : {"display.otf", "body.otf", "bold.otf", "icons.ttf"})
            Add(file.stem(), ContentFolder() / "Fonts" / file);
        SetSpriteSource([token = Texture::FromBitmap(Bitmap(8, 4, {1, 0, 0, 1}))](std::string_view name) {
            return name == "token" ? token : nullptr;
        });
    }
};
}
