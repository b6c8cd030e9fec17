/*
 * Reads the small language in which postures are written. Words is a cursor that hands out one
 * word at a time, and Clauses uses it to change a posture clause by clause, from left to right.
 * Order matters: a clause sees what earlier ones did, so a target measured from the trunk needs
 * the trunk placed first. Bad input throws, and the words already read stay consumed.
 */
#include "content_builder/moves/Clauses.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"

#include <fmt/format.h>

namespace Ferrowind::Builder
{
namespace
{
// The columns of the identity matrix are the unit axes: 0 is x, 1 is y and 2 is z.
glm::quat About(int axis, float angle)
{
    return glm::angleAxis(angle, glm::mat3(1)[axis]);
}

/// Lean forwards, spin to the left round the spine, tilt to the left.
glm::quat ReadAttitude(Words& words)
{
    // The angles are read in statements of their own because the operands of a product may be
    // evaluated in any order. The product below turns by the spin first, then the tilt, then the
    // lean.
    const float lean = words.OptionalAngle();
    const float spin = words.OptionalAngle();
    const float tilt = words.OptionalAngle();
    return About(0, lean) * About(2, -tilt) * About(1, spin);
}

/// The same three angles as a rotation vector.
glm::vec3 ReadBend(Words& words)
{
    const float lean = words.OptionalAngle();
    const float spin = words.OptionalAngle();
    return {lean, spin, -words.OptionalAngle()};
}

void PlaceTrunk(Words& words, Posture& posture)
{
    posture.trunk.hips = words.Point();
    posture.heading = words.OptionalAngle();
    // The heading stands on the left, so it is applied last and a lean goes the way the fighter is
    // headed. In "body 0 95 0 180 10" the hips come first, then a heading of 180 and a lean of 10
    // degrees.
    posture.trunk.turn = About(1, posture.heading) * ReadAttitude(words);
}

Side OtherSide(Side side)
{
    return side == Side::Left ? Side::Right : Side::Left;
}
}

Words::Words(std::string_view text) : words(Strings::Words(text)) {}

std::string Words::Word()
{
    if (Empty())
    {
        throw std::runtime_error("the line ends too early");
    }
    return words[next++];
}

// Moves on only if the word matches, so callers can try one optional word after another.
bool Words::Accept(std::string_view word)
{
    const bool found = !Empty() && words[next] == word;
    next += found ? 1 : 0;
    return found;
}

bool Words::HasNumber() const
{
    // Asks whether the word can be read as a number, so "0" counts as one.
    return !Empty() && Numbers::ParseDecimal(words[next]);
}

float Words::Number()
{
    const std::string word = Word();
    const std::optional<double> number = Numbers::ParseDecimal(word);
    if (!number)
    {
        throw std::runtime_error(fmt::format("\"{}\" is not a number", word));
    }
    return static_cast<float>(*number);
}

float Words::OptionalAngle()
{
    return HasNumber() ? glm::radians(Number()) : 0;
}

glm::vec3 Words::Point()
{
    // Braces fix the order of reading as x, y, z; the arguments of an ordinary call would not.
    return glm::vec3{Number(), Number(), Number()} * Centimetre;
}

std::string Words::Rest()
{
    std::string rest;
    while (!Empty())
    {
        rest += Word() + ' ';
    }
    return rest;
}

void Words::ExpectEnd() const
{
    if (!Empty())
    {
        throw std::runtime_error(fmt::format("\"{}\" is out of place", words[next]));
    }
}

std::optional<int> LimbNamed(std::string_view name)
{
    // The order must match that of a posture's limbs, because the place in this list is used as
    // the index: hands at 0 and 1, feet at 2 and 3.
    constexpr PerLimb<std::string_view> Names{"hand.l", "hand.r", "foot.l", "foot.r"};
    const auto found = std::ranges::find(Names, name);
    return found == Names.end() ? std::nullopt : std::optional(static_cast<int>(found - Names.begin()));
}

void Clauses::DefineSpot(Words& words)
{
    Target& spot = spots[words.Word()];
    const std::string boneName = words.Word();
    const auto bone = std::ranges::find(Skeleton(), boneName, &BoneInfo::name);
    if (bone == Skeleton().end())
    {
        throw std::runtime_error(fmt::format("there is no bone \"{}\"", boneName));
    }
    spot.bone = static_cast<Bone>(bone - Skeleton().begin());
    // The joint is added here, so the point is in the skeleton's own space and not relative to the
    // bone.
    spot.point = bone->joint + words.Point();
    spot.girth = words.Accept("girth") ? words.Number() * Centimetre : 0;
}

void Clauses::DefineShape(Words& words)
{
    const std::string name = words.Word();
    // Kept as text and read anew at each use, so a mistake in a shape comes to light only on a
    // line that uses it.
    shapes[name] = words.Rest();
}

void Clauses::Apply(std::string_view line, Posture& posture, const Posture& opponent) const
{
    for (const std::string& clause : Strings::Split(line, ';'))
    {
        Words words(clause);
        ApplyClause(words, posture, opponent);
        words.ExpectEnd();
    }
}

void Clauses::ApplyClause(Words& words, Posture& posture, const Posture& opponent) const
{
    Trunk& trunk = posture.trunk;
    const std::string word = words.Word();
    if (word == "body")
    {
        PlaceTrunk(words, posture);
    }
    else if (word == "ride")
    {
        PlaceTrunk(words, posture);
        // The trunk was read as if the opponent's hips were the origin, and is now carried over to
        // where they are. This happens once: if the opponent is changed later, the rider does not
        // follow.
        trunk.hips = opponent.trunk.hips + opponent.trunk.turn * trunk.hips;
        trunk.turn = opponent.trunk.turn * trunk.turn;
        posture.heading += opponent.heading;
    }
    else if (word == "shift")
    {
        trunk.hips += words.Point();
    }
    else if (word == "lean")
    {
        // Multiplied on the right, so it turns about the trunk's own axes, on top of the attitude
        // it has.
        trunk.turn *= ReadAttitude(words);
    }
    else if (word == "bend" || word == "look")
    {
        (word == "bend" ? trunk.spine : trunk.neck) = ReadBend(words);
    }
    else if (word == "face")
    {
        posture.face = words.Accept("calm") ? "" : words.Word();
    }
    else if (word == "hands" || word == "feet")
    {
        const int left = word == "hands" ? 0 : 2;
        // The same words are read twice, once for each limb, so that each finds the goal for its
        // own side. The second reading uses `words` itself, which leaves them consumed for
        // ExpectEnd.
        Words again = words;
        posture.limbs[left] = ReadGoal(again, Limbs[left], posture);
        posture.limbs[left + 1] = ReadGoal(words, Limbs[left + 1], posture);
    }
    else if (word == "lapel.l" || word == "lapel.r")
    {
        const Side side = word == "lapel.l" ? Side::Left : Side::Right;
        std::optional<LapelGoal>& lapel = posture.lapels[static_cast<int>(side)];
        lapel.reset();
        if (!words.Accept("tucked"))
        {
            lapel = LapelGoal{ReadTarget(words, {side, true}, posture)};
            if (words.Accept("via"))
            {
                lapel->via = ReadTarget(words, {side, true}, posture);
            }
        }
    }
    else if (const std::optional<int> limb = LimbNamed(word))
    {
        // Limbs and the words above are tried before shapes, so a shape with one of those names is
        // never reached.
        posture.limbs[*limb] = ReadGoal(words, Limbs[*limb], posture);
    }
    else if (shapes.contains(word))
    {
        Apply(shapes.at(word), posture, opponent);
    }
    else
    {
        throw std::runtime_error(fmt::format("there is no shape \"{}\"", word));
    }
}

LimbGoal Clauses::ReadGoal(Words& words, Limb limb, const Posture& posture) const
{
    LimbGoal goal{ReadTarget(words, limb, posture)};
    if (words.Accept("out"))
    {
        goal.swivel = glm::radians(words.Number());
    }
    else if (words.Accept("via"))
    {
        goal.via = ReadTarget(words, limb, posture);
    }
    // Only a foot can hook. For a hand the word stays unread, and ExpectEnd reports it.
    goal.target.hooked = !limb.arm && words.Accept("hooked");
    return goal;
}

Target Clauses::ReadTarget(Words& words, Limb limb, const Posture& posture) const
{
    if (words.HasNumber())
    {
        return {.point = words.Point()};
    }
    if (words.Accept("under"))
    {
        // The hips' place on the ground, turned by the heading alone: leaning the trunk does not
        // move these targets.
        const Placement ground{posture.heading, posture.trunk.hips * glm::vec3(1, 0, 1)};
        return {.point = ground.Apply(OnSide(limb.side, words.Point()))};
    }
    if (words.Accept("free"))
    {
        return {Target::On::Self, limb.Base(), Skeleton()[limb.Upper()].joint + OnSide(limb.side, words.Point())};
    }
    return ReadSpot(words, limb);
}

Target Clauses::ReadSpot(Words& words, Limb limb) const
{
    const bool own = words.Accept("my");
    const std::string word = words.Word();
    const std::vector<std::string> parts = Strings::Split(own ? word : word.substr(1), '.');
    const std::map<std::string, Side> sides{{"l", Side::Left}, {"r", Side::Right}, {"same", limb.side}};
    const bool named = parts.size() == 1 || (parts.size() == 2 && sides.contains(parts[1]));
    // A spot is written as "my name" or "@name". The comparison refuses both marks together as
    // well as neither.
    if (own == word.starts_with('@') || !named || !spots.contains(parts[0]))
    {
        throw std::runtime_error(fmt::format("there is no spot \"{}\"", word));
    }
    // Without a suffix the limb reaches for the side opposite to its own: a left hand takes
    // "@name" on the right, and "@name.same" on the left.
    const Side side = parts.size() == 1 ? OtherSide(limb.side) : sides.at(parts[1]);
    const Target& spot = spots.at(parts[0]);
    // Added to the spot before OnSide, so the offset is carried to the chosen side along with it.
    const glm::vec3 offset = words.HasNumber() ? words.Point() : glm::vec3(0);
    return {own ? Target::On::Self : Target::On::Opponent, OnSide(side, spot.bone), OnSide(side, spot.point + offset),
            spot.girth};
}
}
