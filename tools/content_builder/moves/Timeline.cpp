#include "content_builder/moves/Timeline.hpp"

#include "content_builder/moves/Contact.hpp"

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

void LapelWish::Pull(const Both<Pose>& unpulled, const Both<Pose>* previous, int fighter, Side lapel, Pose& pose) const
{
    // Without a turn on the way the cloth between the belt and the end runs straight; this is how far along it bends.
    constexpr float BendAlong = 0.45f;
    // How far above the bend the band comes out of the belt.
    constexpr float BeltAboveBend = 0.06f;
    // How much a band that runs nearly straight keeps of the way that it looked in the jacket.
    constexpr float KeptFacing = 0.2f;
    // Where the bend comes near the belt or the end, the band runs on as it came, as if so much longer.
    constexpr float Slack = 0.12f;
    // How much the band at the bend runs the way it goes on, beside the way it came.
    constexpr float OnwardShare = 0.5f;
    // How much the face looks out of the turn, and as it did in the jacket, beside away from what it goes round.
    constexpr float TurnHelp = 0.3f;
    constexpr float KeptHelp = 0.1f;
    if (!from && !to)
    {
        return;
    }
    // Each lapel crosses the body, so its end is the skirt on the other side.
    const Side skirt = lapel == Side::Left ? Side::Right : Side::Left;
    const Bone bend = OnSide(skirt, Bone::LeftSkirtBend);
    const Bone end = OnSide(skirt, Bone::LeftSkirtEnd);
    const glm::vec3 bendAtRest = unpulled[fighter].Skirt(bend);
    const glm::vec3 endAtRest = unpulled[fighter].Skirt(end);
    const auto places = [&](const std::optional<LapelGoal>& goal) {
        if (!goal)
        {
            return std::pair(bendAtRest, endAtRest);
        }
        const glm::vec3 held = Locate(goal->target, unpulled, fighter, endAtRest);
        const glm::vec3 round =
            goal->via ? Locate(*goal->via, unpulled, fighter, bendAtRest) : glm::mix(bendAtRest, held, BendAlong);
        return std::pair(round, held);
    };
    const auto [bendFrom, endFrom] = places(from);
    const auto [bendTo, endTo] = places(to);
    const glm::vec3 bendPlace = glm::mix(bendFrom, bendTo, share);
    const glm::vec3 endPlace = glm::mix(endFrom, endTo, share);
    pose.PullSkirt(bend, bendPlace - bendAtRest);
    pose.PullSkirt(end, endPlace - endAtRest);

    // The band turns with its path and lies flat on what it goes round: seen from outside that, it shows its face, not
    // its edge. Round a body the face looks away from the bone's axis; elsewhere it looks out of the turn. It turns
    // only as far as it is out.
    const glm::vec3 restAlong = glm::normalize(endAtRest - bendAtRest);
    const glm::vec3 belt =
        unpulled[fighter].Carried(Bone::Hips, Skeleton()[bend].joint + glm::vec3(0, BeltAboveBend, 0));
    const glm::vec3 in = SafeNormal(bendPlace - belt + Slack * restAlong, restAlong);
    const glm::vec3 out = SafeNormal(endPlace - bendPlace + Slack * in, in);
    const glm::vec3 keptFacing = unpulled[fighter].Place(Bone::Hips).rotation * OnSide(skirt, SkirtFacing);
    const auto outwards = [&](const std::optional<LapelGoal>& goal) {
        if (goal && goal->via && goal->via->on != Target::On::Mat)
        {
            const Pose& holder = unpulled[goal->via->on == Target::On::Self ? fighter : 1 - fighter];
            const glm::vec3 round = places(goal).first;
            return Touch({round, round, 0}, holder.Flesh(goal->via->bone)).normal;
        }
        return SafeNormal(in - out + KeptFacing * keptFacing, keptFacing);
    };
    const float pulled = glm::mix(from ? 1.0f : 0.0f, to ? 1.0f : 0.0f, share);
    const glm::vec3 first = outwards(from ? from : to);
    const glm::vec3 second = outwards(to ? to : from);
    const glm::vec3 wrapped = glm::mix(first, glm::dot(first, second) < 0 ? -second : second, share);
    // Where the band bends it runs on more as it came than as it goes, which keeps a sharp turn from spinning it.
    const glm::vec3 along = SafeNormal(in + OnwardShare * out, out);
    // Where the band meets what it goes round head on, the face looks out of the turn, or else as it did.
    const auto facing = [&](glm::vec3 axis) {
        const auto square = [axis](glm::vec3 way) { return way - axis * glm::dot(way, axis); };
        return SafeNormal(square(wrapped) + TurnHelp * square(in - out) + KeptHelp * square(keptFacing), keptFacing);
    };
    const Pose* before = previous ? &(*previous)[fighter] : nullptr;
    pose.TurnSkirt(bend, along, facing(along), pulled, before);
    pose.TurnSkirt(end, out, facing(out), pulled, before);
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
