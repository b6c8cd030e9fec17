/*
 * Checks how pictures become textures, from a file or from bytes, at once or decoded ahead on
 * other threads. FromBytes answers with null to what it cannot read, while FromFile throws. When
 * decoding ahead, a damaged file still yields a texture, and the error is logged once its pixels
 * are asked for.
 */
#include "engine/render/Texture.hpp"

#include "Colors.hpp"
#include "base/Files.hpp"
#include "testing/Folders.hpp"
#include "testing/LogWatch.hpp"

namespace Ferrowind::Testing
{
TEST(Texture, SurvivesBothFileFormats)
{
    const TemporaryFolder folder;
    const Bitmap orange(30, 20, Color::Hex(0xFF8000));
    for (const std::string& bytes : {orange.EncodePng(), orange.EncodeJpeg()})
    {
        // The name has no extension, so the format has to be told from the bytes.
        Files::Write(folder.Path() / "picture", bytes);
        for (const TexturePtr& texture : {Texture::FromFile(folder.Path() / "picture"), Texture::FromBytes(bytes)})
        {
            EXPECT_EQ(texture->Size(), Vec2(30, 20));
            EXPECT_THAT(texture->Pixels().At(29, 19), IsAbout(Color::Hex(0xFF8000)));
        }
    }
}

TEST(Texture, RefusesWhatIsNoPicture)
{
    const std::string png = Bitmap(64, 64, Red).EncodePng();
    std::string gigantic = png;
    // A PNG keeps its width in bytes 16 to 19, highest first. This turns 64 into 8,323,136, which
    // must be refused.
    gigantic[17] = 0x7F;
    for (const std::string& bytes : {std::string(), std::string("<html>Not found</html>"), png.substr(0, 50), gigantic,
                                     std::string("\xFF\xD8\xFF\xE0\xFF\xFF and no more")})
        EXPECT_EQ(Texture::FromBytes(bytes), nullptr);
    EXPECT_THROW(Texture::FromFile(SourceFolder() / "CMakeLists.txt"), std::runtime_error);
}

// Decoded ahead on other threads, pictures come out as they would on the spot, premultiplied for the device and
// straight for everyone else, and a damaged one is still reported on the main thread, when it is drawn.
TEST(Texture, DecodedAheadIsTheSameAndADamagedOneIsStillReported)
{
    const TemporaryFolder folder;
    const Color halfOrange{1, 0.5f, 0, 0.5f};
    const std::string png = Bitmap(30, 20, halfOrange).EncodePng();
    for (int index = 0; index < 40; ++index)
        Files::Write(folder.Path() / fmt::format("{}.png", index), png);
    Files::Write(folder.Path() / "damaged.png", png.substr(0, png.size() / 2));

    Texture::DecodeAhead(true);
    std::vector<TexturePtr> textures;
    for (int index = 0; index < 40; ++index)
    {
        textures.push_back(Texture::FromFile(folder.Path() / fmt::format("{}.png", index)));
        // Some go before they are decoded.
        if (index % 3 == 0)
            textures.pop_back();
    }
    const TexturePtr broken = Texture::FromFile(folder.Path() / "damaged.png");
    Texture::DecodeAhead(false);

    // Colour times alpha: 1 and 0.5 become 0.5 and 0.25 at half alpha.
    const Color premultiplied{0.5f, 0.25f, 0, 0.5f};
    for (const TexturePtr& texture : textures)
    {
        EXPECT_THAT(texture->DevicePixels().At(29, 19), IsAbout(premultiplied));
        EXPECT_THAT(texture->Pixels().At(29, 19), IsAbout(halfOrange));
        // Asks again after Pixels, which must not have changed what the device gets.
        EXPECT_THAT(texture->DevicePixels().At(0, 0), IsAbout(premultiplied));
    }
    // Watches from here on, so the error has to come from asking for the pixels and not from
    // loading.
    LogWatch log;
    EXPECT_THAT(broken->DevicePixels().At(0, 0), IsAbout(Color(0, 0, 0, 0)));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("damaged.png")));
}
}
