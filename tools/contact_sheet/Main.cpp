// Draws contact sheets of the fighters and their wardrobe straight from the sources, for whoever is changing them.

#include "content_builder/fighters/MenuIdle.hpp"
#include "content_builder/fighters/Tiles.hpp"
#include "content_builder/gamedata/CardSources.hpp"
#include "content_builder/moves/Cast.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fstream>
#include <future>
#include <regex>

namespace
{
using namespace Ferrowind::Builder;

// The command line's choices, with the defaults that hold when an option is not given.
struct Options
{
    std::filesystem::path source = "content";
    std::filesystem::path out;
    // A pattern that matches every token with at least one character.
    std::string bodies = ".";
    // Empty means that cosmetics are not shown one after another.
    std::string each;
    std::vector<float> yaws{0, 90, 180};
    std::string view = "body";
    std::string pose = "idle";
    int height = 600;
    int columns = 9;
    bool fight = false;
    bool belts = false;
    bool tiles = false;
    // When this is not empty, main draws card pictures and no figures.
    std::string cards;
    // The starting point that OutfitsFor copies for each outfit it makes.
    Outfit outfit;
};

/// The height that each view looks at, how many metres it shows, and its width for its height.
const std::map<std::string, glm::vec3> Views = {{"body", {0.92f, 2, 0.5f}},      {"wide", {0.92f, 2, 0.9f}},
                                                {"torso", {1.28f, 1.1f, 0.85f}}, {"head", {1.63f, 0.46f, 0.85f}},
                                                {"belt", {0.93f, 0.45f, 1.1f}},  {"feet", {0.15f, 0.45f, 1.5f}}};

/// Every joint near its limit, which shows faults in the weights.
Pose DeepBend()
{
    Pose pose;
    pose.hips.y = 0.42f;
    // A quarter of a radian is about 14 degrees, applied to the hips and again to the spine.
    pose.rotations[Bone::Hips] = pose.rotations[Bone::Spine] = glm::angleAxis(0.25f, glm::vec3(1, 0, 0));
    // The axis has length 1, as angleAxis requires: 0.36 and 0.64 add up to 1.
    pose.rotations[Bone::Chest] = glm::angleAxis(0.4f, glm::vec3(0.6f, 0.8f, 0));
    pose.Orient(Bone::Head, glm::angleAxis(-0.4f, glm::vec3(0, 1, 0)));
    pose.ReachWithLeg(Side::Left, {0.25f, 0.08f, 0.3f}, {0.4f, 1, 1});
    pose.Orient(Bone::LeftFoot, {1, 0, 0, 0});
    pose.ReachWithLeg(Side::Right, {-0.12f, 0.16f, -0.14f}, {-0.4f, 0, 1});
    pose.ReachWithArm(Side::Left, {0.2f, 1.38f, 0.25f}, {1, 0, 0.3f});
    pose.ReachWithArm(Side::Right, {0, 0.8f, 0.42f}, {-0.5f, -1, 0});
    pose.CurlHand(Side::Right, 1);
    return pose;
}

// For each matching physique this gives one outfit per belt, then one per matching cosmetic, or a
// single plain outfit when neither was asked for.
std::vector<Outfit> OutfitsFor(const Options& options, const Wardrobe& wardrobe)
{
    std::vector<Outfit> outfits;
    Outfit outfit = options.outfit;
    outfit.detail = options.fight ? Detail::Fight : Detail::Menu;
    for (const Physique physique : Physiques)
    {
        // The pattern may match any part of the token, unlike the one for card numbers, which must
        // match the whole.
        if (!std::regex_search(Token(physique), std::regex(options.bodies)))
        {
            continue;
        }
        outfit.physique = physique;
        // Without --belts the condition fails at once. Level 0, no belt, is not part of the row.
        for (int level = 1; options.belts && level <= BeltCount; ++level)
        {
            // The change goes to the new copy in the vector, so the next outfit starts from the
            // unchanged one.
            outfits.emplace_back(outfit).beltLevel = level;
        }
        for (const Cosmetic& cosmetic : wardrobe.Cosmetics())
        {
            if (!options.each.empty() && std::regex_search(cosmetic.id, std::regex(options.each)))
            {
                // The cosmetic goes behind those that everyone wears; PicturesOf takes the last
                // item for the tile.
                outfits.emplace_back(outfit).items.push_back(cosmetic.id);
            }
        }
        if (options.each.empty() && !options.belts)
        {
            outfits.push_back(outfit);
        }
    }
    return outfits;
}

/// A picture made smaller by averaging whole blocks of pixels, as a card shows it; its alpha weighs the colours.
Bitmap Shrunk(const Bitmap& picture, int height)
{
    // Only whole factors are used, so the result can be higher than asked: a picture 1000 high,
    // asked for at 120, is divided by 8 and comes out 125 high. A picture is never enlarged, and a
    // height of 0 does not divide by zero.
    const int factor = std::max(1, picture.height / std::max(1, height));
    // Pixels left over at the right and bottom, too few for a whole block, are dropped.
    Bitmap small(picture.width / factor, picture.height / factor);
    for (int y = 0; y < small.height; ++y)
    {
        for (int x = 0; x < small.width; ++x)
        {
            glm::vec4 sum(0);
            for (int dy = 0; dy < factor; ++dy)
            {
                for (int dx = 0; dx < factor; ++dx)
                {
                    const std::uint8_t* pixel = picture.Pixel(x * factor + dx, y * factor + dy);
                    const float alpha = pixel[3];
                    // Weighing by alpha keeps clear pixels from tinting the edges. One opaque
                    // pixel of value 200 among three clear ones gives the colour 200 and the alpha
                    // 63.
                    sum += glm::vec4(pixel[0] * alpha, pixel[1] * alpha, pixel[2] * alpha, alpha);
                }
            }
            std::uint8_t* out = small.Pixel(x, y);
            for (int channel = 0; channel < 3; ++channel)
            {
                // A wholly clear block has no weight to divide by and becomes black.
                out[channel] = static_cast<std::uint8_t>(sum.w > 0 ? sum[channel] / sum.w : 0);
            }
            out[3] = static_cast<std::uint8_t>(sum.w / static_cast<float>(factor * factor));
        }
    }
    return small;
}

/// The pictures of the cards whose numbers match, as the content build draws them, in the order of their numbers.
std::vector<Bitmap> CardPictures(const Options& options, const Wardrobe& wardrobe)
{
    const CardSources sources = CardSources::Read(options.source / "cards");
    const Choreography choreography = Choreography::Read(options.source / "poses");
    const Cast cast(wardrobe);
    std::map<std::string, int> variants;
    std::vector<std::future<Bitmap>> work;
    for (const CardSource& card : sources.Cards())
    {
        // Counted before the pattern is applied, so a card keeps its view when the other cards of
        // its move are left out.
        const int variant = variants[card.move]++;
        // The whole number must match: "1" picks card 1 alone, and "1." picks 10 to 19.
        if (!std::regex_match(std::to_string(card.number), std::regex(options.cards)))
        {
            continue;
        }
        const Sequence& move = choreography.Move(card.move);
        const int player = sources.moves.at(card.move).from.position == Ferrowind::Position::Bottom ? 1 : 0;
        // The card, variant and player are copied because they end with this pass of the loop. The
        // rest is used by reference and outlives the tasks: the futures are declared last, and
        // destroying them waits for their threads.
        work.push_back(std::async(std::launch::async, [&, card, variant, player] {
            const Bitmap picture = cast.CardPicture(move, player, variant);
            const glm::vec2 filled = CoveredShare(picture) * 100.0f;
            fmt::print("{} {} ({}): {:.0f} % wide, {:.0f} % high\n", card.number, card.en, card.move, filled.x,
                       filled.y);
            return Shrunk(picture, options.height);
        }));
    }
    std::vector<Bitmap> pictures;
    pictures.reserve(work.size());
    // Collected in the order of starting, whichever task ends first. An exception from a task
    // comes out of get here.
    for (auto& result : work)
    {
        pictures.push_back(result.get());
    }
    return pictures;
}

// Gives one tile, or one photograph for each yaw.
std::vector<Bitmap> PicturesOf(const Outfit& outfit, const Options& options, const Wardrobe& wardrobe)
{
    // With --each the last item is the cosmetic being shown. The pose, view and yaws play no part
    // in a tile, and an outfit without items is photographed instead.
    if (options.tiles && !outfit.items.empty())
    {
        return {Tile(wardrobe, wardrobe.Find(outfit.items.back()))};
    }
    // The remaining choice, "rest", is the pose as constructed.
    const Pose pose = options.pose == "idle"   ? MenuIdlePose(outfit.physique.frame, 0)
                      : options.pose == "bent" ? DeepBend()
                                               : Pose();
    const Figure figure = wardrobe.Dress(outfit);
    const glm::vec3 view = Views.at(options.view);
    // The width follows from the height: the view "body" at 600 pixels is 300 wide.
    Shot shot{.target = {0, view.x, 0}, .size = {static_cast<float>(options.height) * view.z, options.height}};
    // Half the visible height over the tangent of half the angle is the distance at which the view
    // fills the picture. With 2 metres to show and an angle of 30 degrees that would be about 3.7
    // metres. The 0.1 lifts the eye by a tenth of the distance, so it looks slightly down.
    shot.eye = shot.target + glm::vec3(0, 0.1f, 1) * (view.y / 2 / std::tan(glm::radians(shot.fieldOfView) / 2));
    std::vector<Bitmap> pictures;
    pictures.reserve(options.yaws.size());
    for (const float yaw : options.yaws)
    {
        // The figure turns and the camera stays, so one shot serves all the yaws.
        pictures.push_back(
            Photograph(figure.Posed(pose, glm::rotate(glm::mat4(1), glm::radians(yaw), {0, 1, 0})), shot));
    }
    return pictures;
}
}

int main(int argc, char** argv)
try
{
    Options options;
    CLI::App app("Draws a contact sheet of Dodu's fighters.");
    app.add_option("out", options.out, "The PNG file to write")->required();
    app.add_option("--source", options.source, "The content sources");
    app.add_option("--bodies", options.bodies, "A pattern for the physiques, such as MA or FM_Lean");
    app.add_option("--each", options.each, "A pattern for the cosmetics to show one after another");
    app.add_flag("--belts", options.belts, "Show every belt");
    app.add_flag("--tiles", options.tiles, "Show the cosmetics' wardrobe tiles");
    app.add_option("--cards", options.cards,
                   "A pattern for the numbers of the cards whose pictures to show, at --height (120 as on a card)");
    app.add_option("--wear", options.outfit.items, "Cosmetics that everyone wears")->delimiter(',');
    app.add_option("--skin", options.outfit.skin);
    app.add_option("--belt", options.outfit.beltLevel, "A level, or 0 for none");
    app.add_option("--hair-colour", options.outfit.hairColour);
    // The exclamation mark makes CLI11 store false when the flag is given.
    app.add_flag("!--no-jacket", options.outfit.jacket);
    app.add_flag("--fight", options.fight, "Use the meshes of the fights");
    app.add_option("--pose", options.pose)->check(CLI::IsMember({"idle", "rest", "bent"}));
    // Only the map's keys are accepted, so the lookup in PicturesOf finds the view.
    app.add_option("--view", options.view)->check(CLI::IsMember(Views));
    app.add_option("--yaws", options.yaws, "The sides to show, in degrees")->delimiter(',');
    app.add_option("--height", options.height, "Of one picture, in pixels");
    app.add_option("--columns", options.columns)->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    const Wardrobe wardrobe(options.source);
    // Cards are a mode of their own: the program ends in this block without making any outfits.
    if (!options.cards.empty())
    {
        const std::vector<Bitmap> pictures = CardPictures(options, wardrobe);
        if (pictures.empty())
        {
            throw std::runtime_error("no card matches the pattern");
        }
        std::ofstream file(options.out, std::ios::binary);
        // If opening the file has already failed, this line throws, so the error is reported
        // before anything is drawn into the sheet.
        file.exceptions(std::ios::failbit | std::ios::badbit);
        file << EncodePng(ContactSheet(pictures, options.columns));
        return 0;
    }
    std::vector<std::future<std::vector<Bitmap>>> work;
    for (const Outfit& outfit : OutfitsFor(options, wardrobe))
    {
        // The outfit is copied because the vector it comes from ends with this loop, before the
        // results are collected.
        work.push_back(std::async(std::launch::async, [&, outfit] { return PicturesOf(outfit, options, wardrobe); }));
    }
    std::vector<Bitmap> pictures;
    for (auto& result : work)
    {
        // The pictures of one outfit stay side by side, in the order of the yaws.
        std::ranges::move(result.get(), std::back_inserter(pictures));
    }
    std::ofstream file(options.out, std::ios::binary);
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << EncodePng(ContactSheet(pictures, options.columns));
    return 0;
}
catch (const std::exception& error)
{
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
