#include "content_builder/moves/Timeline.hpp"

#include "content_builder/moves/Contact.hpp"

#include <limits>

namespace Ferrowind::Builder
{
namespace
{
constexpr float LongestStep = 0.62f;
constexpr float BreathSeconds = 2;
constexpr float BreathDepth = glm::radians(2.2f);
constexpr float TapSeconds = 0.3f;
constexpr float TapHeight = 0.17f;

HandShape HandFor(const Target& target, const Both<Pose>& poses, int fighter, Limb arm)
{
    constexpr HandShape Open{glm::radians(35.0f), 0.3f};
    constexpr float HighestPost = 0.12f;
    if (target.on == Target::On::Mat && target.point.y < HighestPost)
    {
        const BonePlace wrist = poses[fighter].Place(arm.End());
        const glm::vec3 belowAndBehind = wrist.position - Up + wrist.rotation * glm::vec3(0, 0, -0.5f);
        return {GripOn(poses[fighter], arm, belowAndBehind).pronation, 0.05f};
    }
    if (target.on == Target::On::Mat || (target.on == Target::On::Self && target.bone == Bone::Chest))
    {
        return Open;
    }
    const Capsule held = poses[target.on == Target::On::Self ? fighter : 1 - fighter].Flesh(target.bone);
    return GripOn(poses[fighter], arm, (held.from + held.to) / 2.0f);
}

/// The direction of a vector, or the fallback where it is too short to have one.
glm::vec3 SafeNormal(glm::vec3 vector, glm::vec3 fallback)
{
    constexpr float Shortest = 1e-4f;
    return glm::length(vector) > Shortest ? glm::normalize(vector) : fallback;
}

Both<PerLimb<LimbKey>> ResolveLimbs(const Both<Posture>& postures)
{
    // A hand may hold a wrist whose own hand holds something else, so the limbs need a few rounds to find each other.
    constexpr int Rounds = 4;
    Both<Pose> poses{PoseTrunk(postures[0].trunk), PoseTrunk(postures[1].trunk)};
    Both<PerLimb<LimbKey>> keys;
    for (int round = 0; round < Rounds; ++round)
    {
        const Both<Pose> before = poses;
        for (const int fighter : {0, 1})
        {
            for (int limb = 0; limb < LimbCount; ++limb)
            {
                const LimbGoal& goal = postures[fighter].limbs[limb];
                const LimbRig rig(before[fighter], Limbs[limb]);
                const glm::vec3 end = rig.Reachable(Locate(goal.target, before, fighter, rig.root));
                const float swivel =
                    goal.via ? rig.SwivelTowards(end, Locate(*goal.via, before, fighter, rig.root)) : goal.swivel;
                rig.Apply(poses[fighter], end, swivel, {});
                keys[fighter][limb] = {goal.target, glm::inverse(rig.base) * (end - rig.root), swivel,
                                       HandFor(goal.target, before, fighter, Limbs[limb])};
            }
        }
    }
    return keys;
}

/// A curve from the second value to the third that never overshoots either. `spans` are the times between the four.
template <typename Vector>
Vector Curve(const std::array<Vector, 4>& values, glm::vec3 spans, float share)
{
    const auto slope = [](float before, float after) {
        return before * after > 0 ? 2 * before * after / (before + after) : 0;
    };
    const float rest = 1 - share;
    Vector result = values[1];
    for (int part = 0; part < Vector::length(); ++part)
    {
        const float rise = values[2][part] - values[1][part];
        const float leaving = slope((values[1][part] - values[0][part]) * spans[1] / spans[0], rise);
        const float arriving = slope(rise, (values[3][part] - values[2][part]) * spans[1] / spans[2]);
        result[part] += rise * share * share * (3 - 2 * share) + share * rest * (leaving * rest - arriving * share);
    }
    return result;
}
}

glm::vec3 LimbWish::End(const LimbRig& rig, const Both<Pose>& poses, int fighter) const
{
    const glm::vec3 start = Locate(from.target, poses, fighter, rig.root);
    const glm::vec3 finish = Locate(to.target, poses, fighter, rig.root);
    const float arc = 4 * share * (1 - share);
    const float step = glm::distance(from.target.point, to.target.point);
    const bool onMat = from.target.on == Target::On::Mat;
    if (from.target.on == to.target.on && from.target.bone == to.target.bone && step < (onMat ? LongestStep : 0.25f))
    {
        return glm::mix(start, finish, share) + Up * (lift + (onMat ? arc * std::min(0.25f * step, 0.09f) : 0));
    }

    // Between different holds the limb travels with its own body, and swings round in front of it.
    const glm::vec3 first = glm::mix(rig.Reachable(start) - rig.root, rig.base * from.reach, share);
    const glm::vec3 last = glm::mix(rig.base * to.reach, rig.Reachable(finish) - rig.root, share);
    const glm::vec3 front = rig.base * OnSide(rig.limb.side, glm::vec3(0.3f, rig.limb.arm ? 0 : -0.6f, 0.8f));
    const float apart = 1 - glm::dot(glm::normalize(from.reach), glm::normalize(to.reach));
    const glm::vec3 way = glm::mix(glm::normalize(first), glm::normalize(last), share) + front * (0.35f * arc * apart);
    return rig.root + glm::normalize(way) * glm::mix(glm::length(first), glm::length(last), share) + Up * lift;
}

float LimbWish::Swivel() const
{
    return glm::mix(from.swivel, to.swivel, share);
}

HandShape LimbWish::Hand() const
{
    return {glm::mix(from.hand.pronation, to.hand.pronation, share), glm::mix(from.hand.curl, to.hand.curl, share),
            glm::mix(from.hand.flexion, to.hand.flexion, share)};
}

namespace
{
constexpr int SkirtPlaces = static_cast<int>(SkirtChain.size());

/// Where the places of a lapel's band lie and how their faces look, from the belt down.
struct BandLay
{
    std::array<glm::vec3, SkirtChain.size()> places;
    std::array<glm::vec3, SkirtChain.size()> facings;
    std::array<glm::vec3, SkirtChain.size()> alongs; ///< The way that the band runs there, away from the belt.
};

/// What a band is fed round, seen along it: a round limb, its axis and the round's radius.
struct Round
{
    glm::vec3 centre{0};
    glm::vec3 axis{0, 1, 0};
    float radius = 0;

    glm::vec3 Across(glm::vec3 point) const
    {
        const glm::vec3 off = point - centre;
        return off - axis * glm::dot(off, axis);
    }
};

/// The angle of a turn brought into [0, 2 pi).
float Onwards(float angle)
{
    const float turned = std::fmod(angle, glm::two_pi<float>());
    return turned < 0 ? turned + glm::two_pi<float>() : turned;
}

/// The round of the limb that a band is fed round at `via`: the band keeps at least so far from its middle line.
Round RoundOf(const Capsule& limb, glm::vec3 via)
{
    // Room for the cloth over the limb and for half the band.
    constexpr float Clearance = 0.022f;
    Round round;
    const glm::vec3 line = limb.to - limb.from;
    const float length = glm::length(line);
    round.axis = length > 1e-4f ? line / length : Up;
    const float along = std::clamp(glm::dot(via - limb.from, round.axis), 0.0f, length);
    round.centre = limb.from + round.axis * along;
    round.radius = std::max(limb.radius + Clearance, glm::length(round.Across(via)));
    return round;
}

// Where a band turns at a point rather than round a limb, its places before and after the turn come so near it.
constexpr float NearTurn = 0.2f;
// How much the band at a turn runs the way it goes on, beside the way it came.
constexpr float OnwardShare = 0.5f;
// Where the hand is nearer the turn than this, the band beyond the turn runs more as it came than to the hand.
constexpr float NearHand = 0.02f;
constexpr float FarHand = 0.3f;

/// A band from `belt` that comes to what it is fed round at `in`, leaves it at `out` and runs on to the hand at
/// `held`, with a place on either side of the turn and one at `middle`. Round a limb the places keep outside it.
BandLay Turning(glm::vec3 belt, glm::vec3 in, glm::vec3 middle, glm::vec3 out, glm::vec3 held, glm::vec3 facing,
                glm::vec3 fallback, const Round* round)
{
    BandLay lay;
    lay.places = {glm::mix(in, belt, NearTurn), middle, glm::mix(out, held, NearTurn), held};
    for (int place = 0; round && place < SkirtPlaces - 1; ++place)
    {
        const glm::vec3 across = round->Across(lay.places[place]);
        const float apart = glm::length(across);
        if (apart > 1e-3f && apart < round->radius)
        {
            lay.places[place] += across * (round->radius / apart - 1);
        }
    }
    lay.facings.fill(facing);
    // Beyond the turn the band runs on to the hand, or as it came where the hand is at the turn.
    const glm::vec3 coming = SafeNormal(in - belt, fallback);
    const float apart = glm::smoothstep(NearHand, FarHand, glm::distance(held, out));
    const glm::vec3 going = SafeNormal(glm::mix(coming, SafeNormal(held - out, coming), apart), coming);
    lay.alongs = {coming, SafeNormal(coming + OnwardShare * going, going),
                  SafeNormal(OnwardShare * coming + going, going), going};
    return lay;
}

/// The band from `belt` round a limb, past `via`, to the hand at `held`, both ways round. It leaves the straight way
/// where that would meet the limb, or at the via point where that faces the belt, and turns round it in equal steps,
/// each part of the band touching the limb as a taut band does, to where it runs straight on to the hand, or to the
/// via point where that faces the hand. The places sit a little inside the corners, where the stretch that each
/// carries whole cuts them off. The less the band goes round, the more it lies as one that turns at a point, so that
/// it goes over smoothly into a band fed in and out at the via point itself.
std::vector<BandLay> Wrapped(const Round& round, glm::vec3 belt, glm::vec3 via, glm::vec3 held, glm::vec3 fallback)
{
    // The length of band that each place carries whole, as the skirt's weights give it.
    constexpr float Stretch = 0.02f;
    // From so far round on, the band runs wholly round the limb.
    constexpr float FullTurning = 0.6f;
    const glm::vec3 sideways = std::abs(round.axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 first = SafeNormal(round.Across(via), glm::normalize(glm::cross(round.axis, sideways)));
    const glm::vec3 second = glm::cross(round.axis, first);
    const auto angleOf = [&](glm::vec3 point) {
        const glm::vec3 across = round.Across(point);
        return std::atan2(glm::dot(across, second), glm::dot(across, first));
    };
    // From outside the round a straight band meets it where it touches it; the side that faces the via point itself
    // is entered or left there.
    const auto touching = [&](glm::vec3 point) {
        const float distance = glm::length(round.Across(point));
        return distance > round.radius ? std::acos(round.radius / distance) : 0.0f;
    };
    const float beltAngle = angleOf(belt);
    const float heldAngle = angleOf(held);
    const float beltTouch = touching(belt);
    const float heldTouch = touching(held);
    const bool viaFacesBelt = std::abs(std::remainder(beltAngle, glm::two_pi<float>())) < beltTouch;
    const bool viaFacesHand = std::abs(std::remainder(heldAngle, glm::two_pi<float>())) < heldTouch;
    const glm::vec3 level = round.centre + round.axis * glm::dot(via - round.centre, round.axis);
    const auto layed = [&](float way) {
        // Fed in or out at the via point, the band comes to the limb or leaves it there; as the via point comes to
        // face the belt or the hand, the way that the band touches the limb comes to the via point too.
        const float start = viaFacesBelt ? 0 : beltAngle + way * beltTouch;
        const float finish = viaFacesHand ? 0 : heldAngle - way * heldTouch;
        const float sweep = viaFacesBelt && viaFacesHand ? 0 : Onwards(way * (finish - start));
        const float step = sweep / static_cast<float>(SkirtPlaces - 1);
        const float reach = round.radius / std::cos(step / 2) - Stretch / 2 * std::tan(step / 2);
        const auto outwards = [&](float angle) { return std::cos(angle) * first + std::sin(angle) * second; };
        // Round a limb it runs round it; the less it goes round, the more it runs straight on to the hand.
        const float rounding = std::min(sweep / FullTurning, 1.0f);
        BandLay lay;
        for (int place = 0; place + 1 < SkirtPlaces; ++place)
        {
            const glm::vec3 out = outwards(start + way * (static_cast<float>(place) + 0.5f) * step);
            lay.places[place] = level + out * reach;
            lay.facings[place] = out;
            lay.alongs[place] = SafeNormal(
                way * rounding * glm::cross(round.axis, out) + (1 - rounding) * SafeNormal(held - level, out), out);
        }
        lay.places.back() = held;
        lay.facings.back() = lay.facings[SkirtPlaces - 2];
        // Where the hand is near where the band leaves the limb, the band runs on more as it came than to the hand.
        const glm::vec3 leaving = level + outwards(start + way * sweep) * round.radius;
        lay.alongs.back() =
            SafeNormal(glm::mix(lay.alongs[SkirtPlaces - 2],
                                SafeNormal(held - lay.places[SkirtPlaces - 2], lay.alongs[SkirtPlaces - 2]),
                                glm::smoothstep(NearHand, FarHand, glm::distance(held, leaving))),
                       lay.alongs[SkirtPlaces - 2]);
        if (rounding < 1)
        {
            const glm::vec3 middle = outwards(start + way * sweep / 2);
            const BandLay turning =
                Turning(belt, level + outwards(start) * round.radius, level + middle * reach,
                        level + outwards(start + way * sweep) * round.radius, held, middle, fallback, &round);
            const float share = glm::smoothstep(0.0f, 1.0f, rounding);
            for (int place = 0; place < SkirtPlaces; ++place)
            {
                lay.places[place] = glm::mix(turning.places[place], lay.places[place], share);
                lay.facings[place] =
                    SafeNormal(glm::mix(turning.facings[place], lay.facings[place], share), lay.facings[place]);
                lay.alongs[place] =
                    SafeNormal(glm::mix(turning.alongs[place], lay.alongs[place], share), lay.alongs[place]);
            }
        }
        // How far the via point is from the middle of the way round.
        return std::pair(lay, std::abs(std::remainder(start + way * sweep / 2, glm::two_pi<float>())));
    };
    // Both ways round, first the one whose middle comes nearest the via point.
    const auto [one, oneOff] = layed(1);
    const auto [other, otherOff] = layed(-1);
    return oneOff <= otherOff ? std::vector{one, other} : std::vector{other, one};
}
}

void LapelWish::Pull(const Both<Pose>& unpulled, const Both<Pose>* previous, int fighter, Side lapel, Pose& pose) const
{
    // How far above the first place the belt lets go of the band.
    constexpr float BeltAbove = 0.025f;
    // How much a band that turns at a point keeps of the way that it looked in the jacket.
    constexpr float KeptFacing = 0.2f;
    if (!from && !to)
    {
        return;
    }
    // Each lapel crosses the body, so its end is the skirt on the other side.
    const Side skirt = lapel == Side::Left ? Side::Right : Side::Left;
    std::array<Bone, SkirtChain.size()> chain;
    BandLay atRest;
    const glm::vec3 keptFacing = unpulled[fighter].Place(Bone::Hips).rotation * OnSide(skirt, SkirtFacing);
    for (int place = 0; place < SkirtPlaces; ++place)
    {
        chain[place] = OnSide(skirt, SkirtChain[place]);
        atRest.places[place] = unpulled[fighter].Skirt(chain[place]);
        atRest.facings[place] = keptFacing;
    }
    atRest.alongs.fill(SafeNormal(atRest.places.back() - atRest.places.front(), -Up));
    const glm::vec3 belt =
        unpulled[fighter].Carried(Bone::Hips, Skeleton()[chain.front()].joint + glm::vec3(0, BeltAbove, 0));
    const Pose* before = previous ? &(*previous)[fighter] : nullptr;
    BandLay lastLay;
    for (int place = 0; before && place < SkirtPlaces; ++place)
    {
        lastLay.places[place] = before->Skirt(chain[place]);
    }
    const auto roundOf = [&](const std::optional<LapelGoal>& goal) -> std::optional<Round> {
        if (!goal || !goal->via || goal->via->on == Target::On::Mat)
        {
            return std::nullopt;
        }
        const Pose& holder = unpulled[goal->via->on == Target::On::Self ? fighter : 1 - fighter];
        return RoundOf(holder.Flesh(goal->via->bone), Locate(*goal->via, unpulled, fighter, atRest.places[1]));
    };
    // The ways that the band may lie for a goal: round a limb both ways, or else one.
    const auto lays = [&](const std::optional<LapelGoal>& goal) -> std::vector<BandLay> {
        if (!goal)
        {
            return {atRest};
        }
        const glm::vec3 held = Locate(goal->target, unpulled, fighter, atRest.places.back());
        if (const std::optional<Round> round = roundOf(goal))
        {
            return Wrapped(*round, belt, Locate(*goal->via, unpulled, fighter, atRest.places[1]), held,
                           atRest.alongs[0]);
        }
        if (goal->via)
        {
            // It looks out of the turn.
            const glm::vec3 turn = Locate(*goal->via, unpulled, fighter, atRest.places[1]);
            const glm::vec3 outwards = SafeNormal(SafeNormal(turn - belt, keptFacing) -
                                                      SafeNormal(held - turn, keptFacing) + KeptFacing * keptFacing,
                                                  keptFacing);
            return {Turning(belt, turn, turn, turn, held, outwards, atRest.alongs[0], nullptr)};
        }
        BandLay straight;
        for (int place = 0; place < SkirtPlaces; ++place)
        {
            straight.places[place] = glm::mix(belt, held, static_cast<float>(place + 1) / SkirtPlaces);
        }
        straight.facings.fill(keptFacing);
        straight.alongs.fill(SafeNormal(held - belt, atRest.alongs[0]));
        return {straight};
    };
    // Of the ways from one key to the next, the one that goes on from the frame before, or else the first. Between a
    // lie with one way and one with more, the frame before says little about the other key's way while the band still
    // lies nearly all as the one key has it, so the band also takes the way nearest that lie, so much and as far as
    // that key still holds it.
    constexpr float Nearness = 0.3f;
    const std::vector<BandLay> firsts = lays(from);
    const std::vector<BandLay> seconds = lays(to);
    std::size_t firstWay = 0;
    std::size_t secondWay = 0;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t one = 0; before && one < firsts.size(); ++one)
    {
        for (std::size_t other = 0; other < seconds.size(); ++other)
        {
            float apart = 0;
            for (int place = 0; place + 1 < SkirtPlaces; ++place)
            {
                apart += glm::distance(glm::mix(firsts[one].places[place], seconds[other].places[place], share),
                                       lastLay.places[place]);
                const float weight = firsts.size() == seconds.size() ? 0 : firsts.size() == 1 ? 1 - share : share;
                apart += Nearness * weight * glm::distance(firsts[one].places[place], seconds[other].places[place]);
            }
            if (apart < nearest)
            {
                nearest = apart;
                firstWay = one;
                secondWay = other;
            }
        }
    }
    const BandLay& first = firsts[firstWay];
    const BandLay& second = seconds[secondWay];
    const float pulled = glm::mix(from ? 1.0f : 0.0f, to ? 1.0f : 0.0f, share);
    std::array<glm::vec3, SkirtChain.size()> places;
    std::array<glm::vec3, SkirtChain.size()> facings;
    for (int place = 0; place < SkirtPlaces; ++place)
    {
        places[place] = glm::mix(first.places[place], second.places[place], share);
        // Coming out or going back, the band turns from how the jacket holds it as far as it is out; between two
        // holds its face turns the short way from one to the other.
        const glm::vec3 onward = second.facings[place];
        facings[place] =
            !from ? onward
            : !to ? first.facings[place]
                  : SafeNormal(glm::mix(first.facings[place],
                                        glm::dot(first.facings[place], onward) < 0 ? -onward : onward, share),
                               onward);
    }
    for (int place = 0; place < SkirtPlaces; ++place)
    {
        // Held, each place lies along the band as it goes round; as it comes out or goes back, more and more halfway
        // between the way that the band comes and the way that it goes on.
        const glm::vec3 coming = SafeNormal(places[place] - (place > 0 ? places[place - 1] : belt), facings[place]);
        const glm::vec3 going =
            place + 1 < SkirtPlaces ? SafeNormal(places[place + 1] - places[place], coming) : coming;
        const glm::vec3 held = !from ? second.alongs[place]
                               : !to ? first.alongs[place]
                                     : glm::mix(first.alongs[place], second.alongs[place], share);
        const glm::vec3 along = SafeNormal(glm::mix(coming + going, held, pulled), going);
        pose.PullSkirt(chain[place], places[place] - atRest.places[place]);
        // Where the band runs straight off what it lies on, its face looks more as it did in the frame before.
        const auto square = [along](glm::vec3 way) { return way - along * glm::dot(way, along); };
        const glm::vec3 lying = square(facings[place]);
        const glm::vec3 last = before ? before->Place(chain[place]).rotation * OnSide(skirt, SkirtFacing) : keptFacing;
        const glm::vec3 kept = square(last) * (glm::dot(last, facings[place]) < 0 ? -1.0f : 1.0f);
        const glm::vec3 facing = SafeNormal(lying + (1 - glm::length(lying)) * kept, facings[place]);
        pose.TurnSkirt(chain[place], along, facing, pulled, before);
    }
}

void PullLapels(Both<Pose>& poses, const Both<Wish>& wishes, const Both<Pose>* previous)
{
    const Both<Pose> unpulled = poses;
    for (const int fighter : {0, 1})
    {
        for (const Side lapel : {Side::Left, Side::Right})
        {
            wishes[fighter].lapels[static_cast<int>(lapel)].Pull(unpulled, previous, fighter, lapel, poses[fighter]);
        }
    }
}

Timeline::Timeline(Take source) : take(std::move(source))
{
    for (std::size_t key = 0; key < take.keys.size(); ++key)
    {
        limbKeys.push_back(ResolveLimbs(take.keys[key].postures));
        for (const int fighter : {0, 1})
        {
            glm::quat& turn = take.keys[key].postures[fighter].trunk.turn;
            if (key > 0 && glm::dot(turn, take.keys[key - 1].postures[fighter].trunk.turn) < 0)
            {
                turn = -turn;
            }
        }
    }
    if (take.tap)
    {
        limbKeys.back()[take.tap->fighter][take.tap->limb].hand.curl = 0;
        limbKeys[limbKeys.size() - 2] = limbKeys.back();
    }
}

Both<Wish> Timeline::At(float time) const
{
    std::size_t key = 0;
    while (key + 2 < take.keys.size() && take.keys[key + 1].time <= time)
    {
        ++key;
    }
    const float share = std::min((time - take.keys[key].time) / (take.keys[key + 1].time - take.keys[key].time), 1.0f);
    const float breaths = std::max(std::round(take.Length() / BreathSeconds), 1.0f);
    const float breath = BreathDepth * std::sin(glm::two_pi<float>() * breaths * time / take.Length());

    Both<Wish> wishes;
    for (const int fighter : {0, 1})
    {
        wishes[fighter].trunk = TrunkAt(fighter, key, share);
        wishes[fighter].trunk.spine.x += fighter == 0 ? breath : -breath;
        for (int limb = 0; limb < LimbCount; ++limb)
        {
            wishes[fighter].limbs[limb] = {limbKeys[key][fighter][limb], limbKeys[key + 1][fighter][limb],
                                           glm::mix(share, glm::smoothstep(0.0f, 1.0f, share), 0.7f)};
        }
        for (int lapel = 0; lapel < 2; ++lapel)
        {
            wishes[fighter].lapels[lapel] = {take.keys[key].postures[fighter].lapels[lapel],
                                             take.keys[key + 1].postures[fighter].lapels[lapel],
                                             glm::smoothstep(0.0f, 1.0f, share)};
        }
    }
    if (take.tap && time > take.tap->time)
    {
        const float swing = std::sin(glm::pi<float>() * (time - take.tap->time) / TapSeconds);
        wishes[take.tap->fighter].limbs[take.tap->limb].lift = TapHeight * swing * swing;
    }
    return wishes;
}

Trunk Timeline::TrunkAt(int fighter, std::size_t key, float share) const
{
    const std::array around{&take.keys[key == 0 ? 0 : key - 1], &take.keys[key], &take.keys[key + 1],
                            &take.keys[std::min(key + 2, take.keys.size() - 1)]};
    const glm::vec3 spans = glm::max(glm::vec3(around[1]->time - around[0]->time, around[2]->time - around[1]->time,
                                               around[3]->time - around[2]->time),
                                     1e-3f);
    const auto curve = [&](auto member) {
        const auto of = [&](int index) { return around[index]->postures[fighter].trunk.*member; };
        return Curve(std::array{of(0), of(1), of(2), of(3)}, spans, share);
    };
    return {curve(&Trunk::hips), glm::normalize(curve(&Trunk::turn)), curve(&Trunk::spine), curve(&Trunk::neck)};
}
}
