/*
 * Checks that the content's sound map has a key made of name and number for every Sound above 0,
 * and none for a Sound that is not.
 */
#include "base/Files.hpp"
#include "game/core/sound/Sound.hpp"
#include "records/Json.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
TEST(SoundMap, HasTheNameAndNumberOfEverySoundOfTheGame)
{
    const Json map = ParseJson(Files::Read(Testing::ContentFolder() / "Manager/Sound/sound.json"));
    for (const Sound sound : EnumValues<Sound>())
    {
        const int number = static_cast<int>(sound);
        EXPECT_EQ(map.contains(fmt::format("{}_{}", EnumName(sound), number)), number > 0) << EnumName(sound);
    }
}
}
