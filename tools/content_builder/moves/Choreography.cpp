/*
 * Turns the animators' text files into named poses, moves and idles. Reader works as a small state
 * machine: a heading line chooses the postures that the lines after it change, and a sequence
 * stays open until the next heading of a pose, move or idle, or the end of its file. Closing it
 * picks the picture and, for a submission, makes the two outcomes. Names are looked up as they are
 * read, so a pose must come before the lines that use it.
 */
#include "content_builder/moves/Choreography.hpp"

#include "base/Strings.hpp"
#include "content_builder/frame/Sources.hpp"
#include "content_builder/moves/Clauses.hpp"

#include <fmt/format.h>

namespace Ferrowind::Builder
{
namespace
{
constexpr Placement HalfTurn{glm::pi<float>()};
constexpr float TighteningSeconds = 0.5f;
constexpr float TappingSeconds = 1.2f;
/// How long it takes to get out of a hold, against how long it took to put it on.
constexpr float EscapePace = 0.65f;

/// Splits a submission, whose last key is its hold pulled tight, into the tap-out and the attempt that fails.
void Conclude(Sequence& move, Tap tap)
{
    std::vector<Key>& keys = move.take.keys;
    // A copy, because the list of keys grows below and its last key is changed.
    const Key tight = keys.back();
    tap.time = tight.time;
    // The tap-out takes the keys before the failed attempt alters them, then holds the last
    // posture for the time of the tapping.
    move.tapOut = Take{.keys = keys, .tap = tap};
    move.tapOut->keys.push_back({tight.time + TappingSeconds, tight.postures});

    // The hand that would tap goes on fighting, and the hold comes apart the way it was made.
    const Key hold = keys[keys.size() - 2];
    keys.back().postures[tap.fighter].limbs[tap.limb] = hold.postures[tap.fighter].limbs[tap.limb];
    // Goes back from the key before the hold to the first. With keys at 0, 1, 2 and 2.5 seconds,
    // the hold is at 2 and the way back has keys at 3.15 and 3.8.
    for (auto key = static_cast<int>(keys.size()) - 3; key >= 0; --key)
    {
        keys.push_back({tight.time + (hold.time - keys[key].time) * EscapePace, keys[key].postures});
    }
}

/// Reads the files line by line. A line either begins a pose or a key, or changes the one that was begun last.
class Reader
{
public:
    explicit Reader(Choreography& choreography) : choreography(choreography) {}

    void ReadFile(const std::filesystem::path& path)
    {
        file = path;
        int number = 0;
        try
        {
            // The number goes up before a line is read, so errors count from 1. Closing the
            // sequence inside the same block gives a missing end its file and line too.
            for (const std::string& line : Strings::Split(ReadSource(file), '\n'))
            {
                ++number;
                Words words(line.substr(0, line.find('#')));
                if (!words.Empty())
                {
                    ReadLine(words);
                    // Whatever a line's reader leaves over is an error, so no misspelt option is
                    // passed over in silence.
                    words.ExpectEnd();
                }
            }
            CloseSequence();
        }
        catch (const std::runtime_error& error)
        {
            throw SourceError(file, number, error.what());
        }
    }

private:
    void ReadLine(Words& words)
    {
        const std::string word = words.Word();
        if (word == "a" || word == "b" || word == "both")
        {
            ChangePostures(word, words.Rest());
        }
        else if (word == "key" || word == "end" || word == "finish")
        {
            BeginKey(word, words);
        }
        else if (word == "picture")
        {
            ReadPicture(words);
        }
        else if (word == "spot")
        {
            clauses.DefineSpot(words);
        }
        else if (word == "shape")
        {
            clauses.DefineShape(words);
        }
        else if (word == "pose")
        {
            CloseSequence();
            postures = &choreography.poses[words.Word()];
            ReadBase(words);
        }
        else if (word == "move" || word == "idle")
        {
            BeginSequence(word == "move" ? choreography.moves : choreography.idles, words);
        }
        else
        {
            throw std::runtime_error(fmt::format("a line cannot begin with \"{}\"", word));
        }
    }

    // For "both", the clauses change fighter "a" while "b" is still as it was; then "b" becomes a
    // copy of "a" turned half round.
    void ChangePostures(std::string_view who, const std::string& line)
    {
        if (!postures)
        {
            throw std::runtime_error("no pose or key has been begun");
        }
        const int fighter = who == "b" ? 1 : 0;
        clauses.Apply(line, (*postures)[fighter], (*postures)[1 - fighter]);
        if (who == "both")
        {
            (*postures)[1] = Placed((*postures)[0], HalfTurn);
        }
    }

    void BeginSequence(std::vector<Sequence>& list, Words& words)
    {
        // Must come before the list grows, since `sequence` points into it and the list may move
        // its elements.
        CloseSequence();
        sequence = &list.emplace_back(words.Word(), file);
        postures = &sequence->take.keys.emplace_back().postures;
        *postures = PoseNamed(words.Accept("from") ? words.Word() : sequence->name);
    }

    void BeginKey(std::string_view kind, Words& words)
    {
        // `ended` bars further keys after an end or a finish, so a finish is sure to be the last
        // key when Conclude splits the move.
        if (!sequence || ended)
        {
            throw std::runtime_error("this key belongs to no move");
        }
        Take& take = sequence->take;
        const Key last = take.keys.back();
        // A finish line gives no time of its own; it falls half a second after the key before.
        const float time = kind == "finish" ? last.time + TighteningSeconds : words.Number();
        if (time <= last.time)
        {
            throw std::runtime_error("a key must be later than the one before");
        }
        // Each key starts as a copy of the one before, so its lines need to name only what
        // changes. `last` is a copy as well, because adding a key may move the others.
        postures = &take.keys.emplace_back(time, last.postures).postures;
        ended = kind != "key";
        if (kind == "finish")
        {
            const int fighter = words.Word() == "b" ? 1 : 0;
            const std::optional<int> limb = words.Accept("taps") ? LimbNamed(words.Word()) : std::nullopt;
            if (!limb)
            {
                throw std::runtime_error("say who taps, as in \"finish b taps hand.l\"");
            }
            // Only the fighter and the limb are known here; Conclude fills in the time when the
            // sequence closes.
            tap = Tap{fighter, *limb};
            return;
        }
        const auto [placement, swapped] = ReadBase(words);
        if (kind == "end")
        {
            take.landing = placement;
            take.home = swapped ? HalfTurn : Placement();
        }
    }

    /// "[Pose] [swap] [mirror] [turn degrees] [at x z]". Returns the placement, and whether the roles were swapped.
    std::pair<Placement, bool> ReadBase(Words& words)
    {
        // Looks ahead on a copy, so that a word which is no pose name stays unread. Pose names are
        // told from options by their capital letter; without one, the postures already there are
        // the base.
        Words ahead = words;
        if (!ahead.Empty() && std::isupper(ahead.Word().front()) != 0)
        {
            *postures = PoseNamed(words.Word());
        }
        // The options are accepted only in this order. In "turn 90 swap" the last word is left
        // over, and ExpectEnd refuses it.
        const bool swapped = words.Accept("swap");
        if (swapped)
        {
            std::swap((*postures)[0], (*postures)[1]);
        }
        const bool mirrored = words.Accept("mirror");
        Placement placement{words.Accept("turn") ? glm::radians(words.Number()) : 0};
        if (words.Accept("at"))
        {
            // Braces make the two numbers be read from left to right, x before z.
            placement.shift = glm::vec3{words.Number(), 0, words.Number()} * Centimetre;
        }
        for (Posture& posture : *postures)
        {
            // Mirroring comes first, so the turn and the shift are applied as written and are not
            // mirrored themselves.
            posture = Placed(mirrored ? Mirrored(posture) : posture, placement);
        }
        return {placement, swapped};
    }

    void ReadPicture(Words& words)
    {
        if (!sequence)
        {
            throw std::runtime_error("this picture belongs to no move");
        }
        // An index and not a copy, because the lines that follow may still change this key.
        // Without a picture line it stays 0, the first key.
        pictureKey = sequence->take.keys.size() - 1;
        if (words.HasNumber())
        {
            sequence->pictureYaw = words.Number();
            sequence->picturePitch = words.Number();
        }
    }

    const Both<Posture>& PoseNamed(const std::string& name) const
    {
        if (!choreography.poses.contains(name))
        {
            throw std::runtime_error(fmt::format("there is no pose \"{}\"", name));
        }
        return choreography.poses.at(name);
    }

    void CloseSequence()
    {
        if (sequence)
        {
            if (!ended)
            {
                throw std::runtime_error(fmt::format("\"{}\" has neither an end nor a finish", sequence->name));
            }
            // Taken before Conclude, which changes the tapping limb in the last key; a picture of
            // the finish thus shows the hold as it was written.
            sequence->picture = sequence->take.keys[pictureKey].postures;
            if (tap)
            {
                Conclude(*sequence, *tap);
            }
        }
        sequence = nullptr;
        postures = nullptr;
        ended = false;
        pictureKey = 0;
        tap.reset();
    }

    Choreography& choreography;
    Clauses clauses;
    std::filesystem::path file;
    Sequence* sequence = nullptr;
    // Points to the pose or key begun last, which is what the "a", "b" and "both" lines change. It
    // is set anew with every key, since adding one may move the rest.
    Both<Posture>* postures = nullptr;
    bool ended = false;
    std::size_t pictureKey = 0;
    std::optional<Tap> tap;
};
}

Choreography Choreography::Read(const std::filesystem::path& folder)
{
    Choreography choreography;
    // One reader serves all files, so spots and shapes defined in one are known in those read
    // later. "common" goes first for that reason.
    Reader reader(choreography);
    for (const char* part : {"common", "situations"})
    {
        for (const std::filesystem::path& file : FilesUnder(folder / part))
        {
            reader.ReadFile(file);
        }
    }
    return choreography;
}

// Returns the first move of that name, by reference into `moves`; adding moves afterwards may
// leave it dangling.
const Sequence& Choreography::Move(const std::string& name) const
{
    const auto found = std::ranges::find(moves, name, &Sequence::name);
    if (found == moves.end())
    {
        throw std::runtime_error(fmt::format("no file of the poses has the move \"{}\"", name));
    }
    return *found;
}
}
