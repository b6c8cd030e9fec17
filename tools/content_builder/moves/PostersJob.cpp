// The pictures that the server hands out for events and for a new season.

#include "content_builder/fighters/Memo.hpp"
#include "content_builder/frame/Job.hpp"
#include "content_builder/frame/Svg.hpp"
#include "content_builder/gamedata/SourceRecords.hpp"
#include "content_builder/moves/Cast.hpp"
#include "content_builder/moves/Film.hpp"

namespace Ferrowind::Builder
{
namespace
{
// The space in which the fighters are framed, before the shot is widened to the poster.
constexpr glm::ivec2 FightersSize(500, 400);
constexpr int FightersTop = 24;

// Draws the hall first and lays the photograph of the fighters over it. Framing sees the narrow
// size; only then does the shot take the poster's width, which is why the overlay starts at x = 0.
Bitmap Poster(const Cast& cast, const Sequence& move, std::string_view hall)
{
    Bitmap poster = RenderSvg(hall);
    const Tableau fighters = cast.Pictured(move.picture, 0);
    Shot shot = Framing(fighters, move.pictureYaw, move.picturePitch, FightersSize, 0.03f);
    // As wide as the poster, so that no shadow is cut off.
    shot.size.x = poster.width;
    Overlay(poster, Photograph(fighters, shot), {0, FightersTop});
    return poster;
}

// Where a poster is stored; the list has at least one path. "newseason" goes to one file per
// language, while a name such as "open" gives just Files/eventsbr/open.png.
std::vector<std::string> PathsOf(const std::string& name)
{
    if (name != "newseason")
        return {fmt::format("Files/eventsbr/{}.png", name)};
    std::vector<std::string> paths;
    for (const char* language : {"en_US", "pt_BR"})
        paths.push_back(fmt::format("Files/assetsbr/newseason/newseason_{}.png", language));
    return paths;
}

// Plans one job for each entry of posters.json, whose key decides the paths and whose values fill
// in the hall.
void PlanPosters(Plan& plan)
{
    const Choreography choreography = Choreography::Read(plan.Source("poses"));
    const auto wardrobe = std::make_shared<const Wardrobe>(plan.Source(""));
    const auto casts = std::make_shared<const Memo<bool, Cast>>();
    const Json posters = ReadDocument(plan.Source("posters/posters.json"));
    for (const auto& poster : posters.items())
    {
        const auto parameters = poster.value().get<SvgParameters>();
        const std::string hall = ExpandSvg(ReadSource(plan.Source("posters/hall.svg")), parameters);
        // The same parameters that fill the drawing must also hold a "move", which picks the
        // fighters' pose.
        const Sequence& move = choreography.Move(parameters.at("move"));
        const std::vector<std::string> paths = PathsOf(poster.key());
        std::vector<std::filesystem::path> inputs{move.file, plan.Source("poses/common")};
        std::ranges::copy(wardrobe->Inputs(), std::back_inserter(inputs));
        // The expanded hall is part of the third field, so a change to the drawing or its
        // parameters shows there although neither file is among the inputs.
        plan.Add({paths.front(), inputs, move.name + hall, [=](Output& out) {
                      const auto cast = casts->Get(true, [&] { return Cast(*wardrobe); });
                      // Drawn and encoded once, then written to each path, so the language
                      // versions are identical.
                      const std::string picture = EncodePng(Poster(*cast, move, hall));
                      for (const std::string& path : paths)
                          out.ServerFile(path, picture);
                  }});
    }
}

const RegisterJob job({"posters", PlanPosters});
}
}
