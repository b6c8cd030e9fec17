#include "engine/render/Texture.hpp"

#include "Colors.hpp"
#include "base/Files.hpp"
#include "testing/Folders.hpp"

namespace Ferrowind::Testing
{
TEST(Texture, SurvivesBothFileFormats)
{
    const TemporaryFolder folder;
    const Bitmap orange(30, 20, Color::Hex(0xFF8000));
    for (const std::string& bytes : {orange.EncodePng(), orange.EncodeJpeg()})
    {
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
    gigantic[17] = 0x7F;
    for (const std::string& bytes : {std::string(), std::string("<html>Not found</html>"), png.substr(0, 50), gigantic,
                                     std::string("\xFF\xD8\xFF\xE0\xFF\xFF and no more")})
        EXPECT_EQ(Texture::FromBytes(bytes), nullptr);
    EXPECT_THROW(Texture::FromFile(SourceFolder() / "CMakeLists.txt"), std::runtime_error);
}
}
