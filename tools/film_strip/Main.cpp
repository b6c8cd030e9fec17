// Draws poses and moves straight from the sources and names their flaws, for whoever is changing them.

#include "content_builder/moves/Cast.hpp"
#include "content_builder/moves/Film.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fstream>
#include <future>
#include <regex>

namespace
{
using namespace Ferrowind::Builder;
using Strip = std::vector<Bitmap>;

struct Options
{
    std::filesystem::path source = "content";
    std::filesystem::path out;
    std::string pattern;
    int width = 250;
    int columns = 8;
    float yaw = 70;
    float pitch = 20;
    bool keys = false;
    bool pictures = false;
    bool attempts = false;
    bool joints = false;
    int around = 0;
};

// Pictures are 4:3, with the height rounded down: a width of 250 gives 187.
glm::ivec2 CellSize(const Options& options)
{
    return {options.width, options.width * 3 / 4};
}

/// From both sides, from the head and from above.
Strip PoseStrip(const Both<Posture>& postures, const Cast& cast, const Options& options)
{
    const Tableau tableau = cast.Pictured(postures, 0);
    Strip strip;
    for (const glm::vec2 view : {glm::vec2(90, 8), {-60, 25}, {20, 25}, {90, 85}})
    {
        // Each view is framed by itself, unlike the frames of a sequence, which share one shot.
        strip.push_back(Photograph(tableau, Framing(tableau, view.x, view.y, CellSize(options))));
    }
    return strip;
}

// Draws one picture for each column and prints the flaws of the whole film, whichever frames are
// shown. Runs on a thread of its own for each sequence, so it must only read `cast`.
Strip SequenceStrip(const Sequence& sequence, const Cast& cast, const Options& options)
{
    // A submission with a tap-out is shown by that take unless the attempts are asked for; a
    // sequence without one falls back to its plain take.
    const Take& take = sequence.tapOut && !options.attempts ? *sequence.tapOut : sequence.take;
    const Film film = Animate(take);
    for (const std::string& complaint : Flaws::Of(film).Complaints())
    {
        fmt::print("{}: {}\n", sequence.name, complaint);
    }
    std::vector<Tableau> frames;
    Tableau all;
    for (int column = 0; column < options.columns; ++column)
    {
        // The opening key is left out, and the last one repeats once the keys run out: four keys
        // over eight columns show 1, 2, 3 and then 3 again to the end.
        const std::size_t key = std::min<std::size_t>(column + 1, take.keys.size() - 1);
        // Evenly spaced frames also leave out the first and end on the very last: a film of 81
        // frames over 8 columns shows 10, 20 and so on up to 80.
        frames.push_back(cast.Posed(options.keys ? Still(take.keys[key].postures)
                                                 : film[(column + 1) * (film.size() - 1) / options.columns],
                                    0));
        all.Append(frames.back());
    }
    // One shot is framed round all the frames together, so the camera stands still across the
    // strip and a shift between two pictures is the fighters' own movement. That is why the frames
    // are gathered before any is photographed.
    const Shot shot = Framing(all, options.yaw, options.pitch, CellSize(options), 0);
    Strip strip;
    for (const Tableau& frame : frames)
    {
        strip.push_back(Photograph(frame, shot));
    }
    return strip;
}

/// Where the trunk's, arms' and knees' joints are at the picture, in centimetres over the mat, to check a grip by
/// numbers.
void PrintJoints(const Sequence& move)
{
    const Both<Pose> still = Still(move.picture);
    // The text is gathered and printed in one call, because other strips print from their own
    // threads at the same time.
    std::string lines;
    for (int fighter = 0; fighter < 2; ++fighter)
    {
        lines += fmt::format("\n  {}", fighter == 0 ? "a" : "b");
        // A bone's place is the joint at which it begins, so the forearm gives the elbow, the hand
        // the wrist and the shin the knee.
        const std::pair<Bone, const char*> joints[] = {{Bone::Hips, "hips"},
                                                       {Bone::Chest, "chest"},
                                                       {Bone::Head, "head"},
                                                       {Bone::LeftUpperArm, "shoulder.l"},
                                                       {Bone::LeftForearm, "elbow.l"},
                                                       {Bone::LeftHand, "wrist.l"},
                                                       {Bone::RightUpperArm, "shoulder.r"},
                                                       {Bone::RightForearm, "elbow.r"},
                                                       {Bone::RightHand, "wrist.r"},
                                                       {Bone::LeftShin, "knee.l"},
                                                       {Bone::RightShin, "knee.r"}};
        for (const auto& [bone, name] : joints)
        {
            const glm::vec3 at = still[fighter].Place(bone).position * 100.0f;
            lines += fmt::format(" {} {:.0f} {:.0f} {:.0f};", name, at.x, at.y, at.z);
        }
    }
    fmt::print("{} joints:{}\n", move.name, lines);
}

Strip PictureStrip(const Sequence& move, const Cast& cast, const Options& options)
{
    if (options.joints)
    {
        PrintJoints(move);
    }
    const Tableau tableau = cast.Pictured(move.picture, 0);
    if (options.around == 0)
    {
        return {Photograph(tableau, Framing(tableau, move.pictureYaw, move.picturePitch, CellSize(options)))};
    }
    // From the picture's own side first, then round the pair, to choose a better one.
    Strip strip;
    for (int view = 0; view < options.around; ++view)
    {
        // The full turn is split evenly: with a picture yaw of 70 and four sides, the views are at
        // 70, 160, 250 and 340.
        const float yaw = move.pictureYaw + 360.0f * static_cast<float>(view) / static_cast<float>(options.around);
        strip.push_back(Photograph(tableau, Framing(tableau, yaw, move.picturePitch, CellSize(options))));
        // The yaw is printed within half a turn either way, in the order of the pictures: 250
        // appears as -110 and 340 as -20.
        fmt::print("{}: {:.0f} ", move.name, std::remainder(yaw, 360.0f));
    }
    return strip;
}
}

int main(int argc, char** argv)
try
{
    Options options;
    CLI::App app("Draws film strips of Dodu's poses and moves, one to a row. Fighter \"a\" wears white.");
    app.add_option("out", options.out, "The PNG file to write")->required();
    app.add_option("pattern", options.pattern, "Matches poses, \"idle <name>\" or \"<file>/<move>\"")->required();
    app.add_option("--source", options.source, "The content sources");
    app.add_option("--width", options.width, "Of one picture, in pixels")->check(CLI::PositiveNumber);
    app.add_option("--columns", options.columns)->check(CLI::PositiveNumber);
    app.add_option("--yaw", options.yaw);
    app.add_option("--pitch", options.pitch);
    app.add_flag("--keys", options.keys, "Show the keys, not evenly spaced frames");
    app.add_flag("--pictures", options.pictures, "Show only the telling moment of each move");
    app.add_flag("--attempts", options.attempts, "Show the submissions that fail, not the tap-outs");
    app.add_option("--around", options.around, "With --pictures: from so many sides, starting from its own")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--joints", options.joints, "With --pictures: print where the trunk's, arms' and knees' joints are");
    // Leaves `main` at once, with the parser's own exit code, after a bad argument or a request
    // for help.
    CLI11_PARSE(app, argc, argv);

    const Choreography choreography = Choreography::Read(options.source / "poses");
    // Must be declared before `work`: the tasks hold a reference to it, and the futures, destroyed
    // first, wait for their tasks even when an exception leaves this block.
    const Cast cast{Wardrobe(options.source)};
    std::vector<std::future<Strip>> work;
    const auto draw = [&](const std::string& name, auto strip, const auto& subject) {
        // The pattern may match any part of the name, so it needs anchors to pick out one name
        // exactly. A malformed pattern throws and ends in the handler below.
        if (std::regex_search(name, std::regex(options.pattern)))
        {
            fmt::print("{} ", name);
            // The subject and the options are copied into the task; only the cast is shared by
            // reference.
            work.push_back(std::async(std::launch::async, strip, subject, std::cref(cast), options));
        }
    };
    for (const auto& [name, postures] : choreography.poses)
    {
        draw(name, PoseStrip, postures);
    }
    for (const Sequence& idle : choreography.idles)
    {
        draw("idle " + idle.name, SequenceStrip, idle);
    }
    for (const Sequence& move : choreography.moves)
    {
        draw(move.file.stem().string() + "/" + move.name, options.pictures ? PictureStrip : SequenceStrip, move);
    }
    fmt::print("\n");

    Strip pictures;
    for (auto& result : work)
    {
        // Results are taken in the order in which the work was queued, not in which it finished,
        // so the sheet follows the printed names. `get` also rethrows what a task threw, which
        // ends the program with the error message.
        std::ranges::move(result.get(), std::back_inserter(pictures));
    }
    // Checked before the output is opened, so a pattern without a match leaves an existing picture
    // untouched.
    if (pictures.empty())
    {
        throw std::runtime_error("nothing matches the pattern");
    }
    std::ofstream file(options.out, std::ios::binary);
    // Throws at once if the opening has already failed, and later if a write fails, so neither
    // passes for success.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << EncodePng(ContactSheet(pictures, options.columns));
    return 0;
}
catch (const std::exception& error)
{
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
