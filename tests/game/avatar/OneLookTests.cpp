// One avatar, dressed on every screen that shows it, is drawn with the same hair and the same things on its head.

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/CustomizeUtil.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/player/ProductManager.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/avatars/Avatars.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "testing/Folders.hpp"

namespace Ferrowind::Testing
{
namespace
{
constexpr int hueBands = 12;

/// What a head picture shows, by colour: the share of its drawn pixels in each band of hue (the last band holds the
/// greys), and the share that has the colour of the hair's dye.
struct Drawn
{
    std::array<float, hueBands + 1> hues{};
    float dyed = 0;

    float Distance(const Drawn& other) const
    {
        float sum = 0;
        for (std::size_t band = 0; band < hues.size(); ++band)
            sum += std::abs(hues[band] - other.hues[band]);
        return sum;
    }
};

/// Hue in degrees, and saturation and value from 0 to 1.
glm::vec3 Hsv(Color colour)
{
    const float high = std::max({colour.r, colour.g, colour.b});
    const float low = std::min({colour.r, colour.g, colour.b});
    const float span = high - low;
    float hue = 0;
    if (span > 0)
    {
        if (high == colour.r)
            hue = 60 * std::fmod((colour.g - colour.b) / span + 6, 6.f);
        else if (high == colour.g)
            hue = 60 * ((colour.b - colour.r) / span + 2);
        else
            hue = 60 * ((colour.r - colour.g) / span + 4);
    }
    return {hue, high > 0 ? span / high : 0, high};
}

float HueGap(float a, float b)
{
    const float gap = std::fmod(std::abs(a - b), 360.f);
    return std::min(gap, 360 - gap);
}

Drawn Read(const Bitmap& picture, Color dye)
{
    const float dyeHue = Hsv(dye).x;
    Drawn drawn;
    int counted = 0;
    int dyed = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const Color colour = picture.At(x, y);
            // The backdrop of a head picture is pure green, and its edge with the head blends into it.
            if (colour.g > 0.8f && colour.r < 0.35f && colour.b < 0.35f)
                continue;
            const glm::vec3 hsv = Hsv(colour);
            ++counted;
            const bool grey = hsv.y < 0.2f || hsv.z < 0.12f;
            const int band = grey ? hueBands : static_cast<int>(hsv.x / (360.f / hueBands)) % hueBands;
            drawn.hues.at(static_cast<std::size_t>(band)) += 1;
            dyed += !grey && HueGap(hsv.x, dyeHue) < 25 ? 1 : 0;
        }
    for (float& share : drawn.hues)
        share /= static_cast<float>(std::max(counted, 1));
    drawn.dyed = static_cast<float>(dyed) / static_cast<float>(std::max(counted, 1));
    return drawn;
}

class OneLook : public GameTest
{
protected:
    /// Every character on the screen now that shows the player's avatar, by the head that it draws now.
    void Record(const std::string& screen)
    {
        const std::string id = AvatarManager::Instance()->CurrentAvatar()->characterId;
        int found = 0;
        const auto take = [&](CharacterBaseHelper& character, bool menu) {
            if (!character.GetAvatarData() || character.GetAvatarData()->characterId != id)
                return;
            ++found;
            const Bitmap picture = AvatarUtil::GetSnapShotAvatar(character.Head())->Pixels();
            if (WantsPictures())
                picture.SavePng(PictureFolder() / fmt::format("one-look-{}-{}.png", screen, found));
            (menu ? menus : fights).emplace_back(screen, Read(picture, dye));
        };
        for (const Ref<CharacterMPHelper>& character : Scene::Current().FindAll<CharacterMPHelper>())
            take(*character, true);
        for (const Ref<CharacterLPHelper>& character : Scene::Current().FindAll<CharacterLPHelper>())
            take(*character, false);
        EXPECT_GT(found, 0) << "the avatar is not on the " << screen;
        Inspect("one-look-" + screen);
    }

    const Color dye = Color::Hex(0x93278F);
    std::vector<std::pair<std::string, Drawn>> menus;
    std::vector<std::pair<std::string, Drawn>> fights;
};
}

TEST_F(OneLook, AWomanWithDyedHairAndABandLooksTheSameAtHomeInTheWardrobeTheLobbyTheFightAndTheResults)
{
    StartAsVeteran({.draws = true});
    OnServer([](Server::Call& call) {
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        avatar.content.gd = 1;
        avatar.content.id = CustomizeUtil::GetAvatarType(avatar.content.tp, 1, "3");
        avatar.content.iv.clear();
        for (const char* id : {"hairfemale2", "hairband1redwhite"})
        {
            const ProductPtr product = ProductUtil::Find(ProductManager::Instance()->productCatalog, id);
            if (!product)
                throw std::runtime_error(fmt::format("the catalogue lacks {}", id));
            avatar.content.iv.push_back(std::make_shared<ProductData>(*product));
        }
        avatar.content.iv.front()->content.cl = "#93278F";
        Server::Avatars::Save(call, avatar);
    });
    game->Restart();
    AwaitHome();
    game->Wait(1);
    Record("home");

    Tap("Customize");
    game->Wait(1.5);
    Record("wardrobe");
    Tap("Back");
    AwaitHome();

    Tap("SoloTraining");
    Tap("Sparring");
    Await("the opponent", [this] { return game->Find("Ready").has_value(); });
    game->Wait(1);
    Record("lobby");

    Tap("Ready");
    AwaitScene("CombatScene");
    FightPlayer player(*game);
    ASSERT_TRUE(player.AwaitTurn());
    Record("fight");

    Tap("Surrender");
    Tap("Accept");
    Tap("EndBanner");
    AwaitScene("EndScene");
    game->Wait(2);
    Record("results");

    // The fight leaves the band off, but not the hair; the menus show both, and all alike.
    for (const auto& [screen, drawn] : menus)
    {
        EXPECT_GT(drawn.dyed, 0.04f) << "the hair does not show its dye on the " << screen;
        for (const auto& [other, seen] : menus)
            EXPECT_LT(drawn.Distance(seen), 0.3f) << "the head differs between the " << screen << " and the " << other;
    }
    for (const auto& [screen, drawn] : fights)
        EXPECT_GT(drawn.dyed, 0.04f) << "the hair does not show its dye in the " << screen;
    EXPECT_FALSE(menus.empty());
    EXPECT_FALSE(fights.empty());
}
}
