/*
 * Finds poses for two fighters that keep close to their wishes without sinking into each other or
 * the mat. The wishes stay as given; what contacts push away gathers in the yields. Each round of
 * Relax measures the flesh of both poses, lets GiveWay turn overlaps into yields, and has Assemble
 * build the poses anew from wishes and yields. Overlaps shrink by a share each round, so the
 * result depends on the number of rounds.
 */
#include "content_builder/moves/Solver.hpp"

#include "content_builder/moves/Contact.hpp"

namespace Ferrowind::Builder
{
namespace
{
/// How far bodies in loose cloth may sink into each other.
constexpr float TrunkGive = 0.025f;
constexpr float LimbGive = 0.022f;
/// The share of an overlap that one round removes.
constexpr float MatFirmness = 0.6f;
constexpr float TrunkFirmness = 0.3f;
constexpr float LimbFirmness = 0.35f;
/// The share of its yield that a limb keeps from round to round; with the rest it strives back to its hold.
constexpr float LimbPatience = 0.93f;
/// How readily the trunk and the head turn when pushed, against how readily they shift.
constexpr float TrunkTurning = 7;
constexpr float NeckTurning = 70;
constexpr float MostNeckYield = glm::radians(45.0f);
constexpr float MostSwivelYield = glm::radians(60.0f);

// Places the bones in one pass, which requires that a parent comes before its children in the
// skeleton. The capsules keep their resting size and are only moved and turned.
PerBone<Capsule> FleshOf(const Pose& pose)
{
    PerBone<BonePlace> places;
    PerBone<Capsule> flesh;
    for (int bone = 0; bone < BoneCount; ++bone)
    {
        const BoneInfo& info = Skeleton()[bone];
        BonePlace& place = places[bone] = {pose.hips, pose.rotations[bone]};
        if (info.parent >= 0)
        {
            const BonePlace& parent = places[info.parent];
            place = {parent.position + parent.rotation * (info.joint - Skeleton()[info.parent].joint),
                     parent.rotation * place.rotation};
        }
        flesh[bone] = {place.position + place.rotation * (info.flesh.from - info.joint),
                       place.position + place.rotation * (info.flesh.to - info.joint), info.flesh.radius};
    }
    return flesh;
}

// Shares a push between shifting and turning the trunk, and for the head also bending the neck. A
// distance of zero or less, as when an overlap is within its give, changes nothing.
void PushTrunk(Yield& yield, const Pose& pose, Bone bone, const Contact& contact, float distance)
{
    if (distance <= 0)
    {
        return;
    }
    const glm::vec3 lever = glm::cross(contact.point - pose.hips, contact.normal);
    glm::vec3 neckLever(0);
    if (bone == Bone::Head)
    {
        // In the chest's space, because the result is added to the bend of the neck.
        neckLever = glm::inverse(pose.Place(Bone::Chest).rotation) *
                    glm::cross(contact.point - pose.Place(Bone::Neck).position, contact.normal);
    }
    // Divided so that shift and turns together move the contact by about `distance`. With a lever
    // of 0.3 and no neck, 0.01 / (1 + 7 * 0.09) gives a shift of 0.0061, and the turn brings the
    // other 0.0039.
    const float push =
        distance / (1 + TrunkTurning * glm::dot(lever, lever) + NeckTurning * glm::dot(neckLever, neckLever));
    yield.shift += contact.normal * push;
    yield.turn += lever * (TrunkTurning * push);
    // The cap holds for the yield gathered so far, not just for this push.
    yield.neck = Capped(yield.neck + neckLever * (NeckTurning * push), MostNeckYield);
}

/// Gathers the pushes on a limb at its middle joint and at its end.
class LimbPushes
{
public:
    LimbPushes(const Pose& pose, Limb limb)
        : limb(limb),
          root(pose.Place(limb.Upper()).position),
          middle(pose.Place(limb.Lower()).position),
          end(pose.Place(limb.End()).position)
    {
    }

    // Only the depth beyond the give counts: 0.042 deep with a give of 0.022 and a firmness of
    // 0.35 pushes by 0.007.
    void Add(Bone bone, const Contact& contact, float give, float firmness)
    {
        if (contact.depth <= give)
        {
            return;
        }
        const glm::vec3 push = contact.normal * ((contact.depth - give) * firmness);
        // The root cannot move here, so a push on the upper bone works on the middle joint alone,
        // and the less the closer it is to the root.
        if (bone == limb.Upper())
        {
            onMiddle += push * Share(root, middle, contact.point);
            return;
        }
        // A contact a quarter of the way down the lower bone leaves three quarters of the push to
        // the middle joint and one quarter to the end. Hands, feet and what hangs on them push the
        // end only.
        const float share = bone == limb.Lower() ? Share(middle, end, contact.point) : 1;
        onMiddle += push * (1 - share);
        onEnd += push * share;
    }

    /// Moves the two joints, keeps the lengths of the bones, and notes what that does to the end and the swivel.
    void Settle(const LimbRig& rig, glm::vec3& endYield, float& swivelYield) const
    {
        // Many contacts may add up on one joint; the limit keeps a single round from throwing the
        // limb across an obstacle.
        constexpr float MostInOneRound = 0.05f;
        const glm::vec3 newMiddle = Link(root, middle, middle + Capped(onMiddle, MostInOneRound) - root);
        // The lower bone is aimed from the moved middle joint at the pushed end, at its old
        // length.
        const glm::vec3 newEnd =
            newMiddle + Link(middle, end, end + Capped(onEnd, MostInOneRound) - newMiddle) - middle;
        // Notes the movement that is left after the lengths are restored, not the raw push.
        endYield += newEnd - end;

        // How far the elbow or knee stands off the straight line from root to end. In an almost
        // straight limb the swivel says little and jumps easily, so changes count from 0.03 on and
        // fully at 0.2.
        const float bent = glm::length(glm::cross(middle - root, glm::normalize(end - root)));
        const float turned = rig.SwivelTowards(newEnd, newMiddle) - rig.SwivelTowards(end, middle);
        // Wrapped to half a turn either way: from 3.1 to -3.1 counts as 0.08 and not as -6.2.
        swivelYield += std::remainder(turned, glm::two_pi<float>()) * glm::smoothstep(0.03f, 0.2f, bent);
        swivelYield = std::clamp(swivelYield, -MostSwivelYield, MostSwivelYield);
    }

private:
    // Capped at 1, as a contact may lie beyond the end of the bone.
    static float Share(glm::vec3 from, glm::vec3 to, glm::vec3 point)
    {
        return std::min(glm::distance(from, point) / glm::distance(from, to), 1.0f);
    }

    /// The end of the bone from `from` to `to` when it points another way.
    static glm::vec3 Link(glm::vec3 from, glm::vec3 to, glm::vec3 way)
    {
        return from + glm::normalize(way) * glm::distance(from, to);
    }

    Limb limb;
    glm::vec3 root;
    glm::vec3 middle;
    glm::vec3 end;
    glm::vec3 onMiddle{0};
    glm::vec3 onEnd{0};
};

// The trunk does not answer these pushes, so against it the limb gives way with its full firmness.
void AvoidBodies(LimbPushes& pushes, Limb limb, const PerBone<Capsule>& own, const PerBone<Capsule>& other)
{
    for (const Bone bone : {limb.Upper(), limb.Lower(), limb.End()})
    {
        for (const Bone trunkBone : TrunkBones)
        {
            pushes.Add(bone, Touch(own[bone], other[trunkBone]), LimbGive, LimbFirmness);
            // The upper bone hangs on its own trunk and overlaps it at the joint, so that pair is
            // left out.
            if (bone != limb.Upper())
            {
                pushes.Add(bone, Touch(own[bone], own[trunkBone]), LimbGive, LimbFirmness);
            }
        }
        for (const Limb otherLimb : Limbs)
        {
            // An arm gives way to a leg; two of a kind share the work.
            const float firmness = LimbFirmness * (limb.arm == otherLimb.arm ? 0.5f : limb.arm ? 0.9f : 0.1f);
            for (const Bone obstacle : {otherLimb.Upper(), otherLimb.Lower()})
            {
                pushes.Add(bone, Touch(own[bone], other[obstacle]), LimbGive, firmness);
                // Skips the limb itself, whose neighbouring bones meet at a joint.
                if (otherLimb.Upper() != limb.Upper() && bone != limb.Upper())
                {
                    pushes.Add(bone, Touch(own[bone], own[obstacle]), LimbGive, firmness);
                }
            }
        }
    }
}
}

// Sums field by field. Two yields added to a zero one with weights 0.25 and 0.75 give a blend of
// them.
void Yield::Add(const Yield& other, float weight)
{
    shift += other.shift * weight;
    turn += other.turn * weight;
    neck += other.neck * weight;
    for (int limb = 0; limb < LimbCount; ++limb)
    {
        ends[limb] += other.ends[limb] * weight;
        swivels[limb] += other.swivels[limb] * weight;
        ankles[limb] += other.ankles[limb] * weight;
    }
}

// The limbs start at rest, so the first assembly finds grips on an opponent's resting limbs. The
// second looks them up again on limbs that have been placed.
Solver::Solver(const Both<Wish>& wishes) : wishes(wishes), poses{PoseTrunk(wishes[0].trunk), PoseTrunk(wishes[1].trunk)}
{
    Assemble();
    Assemble();
}

// Assembles before the first round so that the flesh matches the yields, and after each round so
// that the poses do too, even with zero rounds.
void Solver::Relax(int rounds, Obstacles obstacles)
{
    Assemble();
    for (int round = 0; round < rounds; ++round)
    {
        // Both are measured before either gives way, so the order of the fighters makes no
        // difference.
        const Both<PerBone<Capsule>> flesh{FleshOf(poses[0]), FleshOf(poses[1])};
        GiveWay(0, flesh, obstacles);
        GiveWay(1, flesh, obstacles);
        Assemble();
    }
}

void Solver::Assemble()
{
    // Grips are looked up on the trunks as they are now and the limbs as they were, which treats both fighters alike.
    for (const int fighter : {0, 1})
    {
        Trunk trunk = wishes[fighter].trunk;
        trunk.hips += yields[fighter].shift;
        // Applied from the left, as the levers in PushTrunk are in the mat's space.
        trunk.turn = RotationOf(yields[fighter].turn) * trunk.turn;
        trunk.neck += yields[fighter].neck;
        const Pose posed = PoseTrunk(trunk);
        poses[fighter].hips = posed.hips;
        // Copies the trunk's bones only, which must come first in the enum and end with the head.
        // The limbs keep their last rotations for the grips.
        std::copy_n(posed.rotations.begin(), static_cast<int>(Bone::Head) + 1, poses[fighter].rotations.begin());
    }
    const Both<Pose> before = poses;
    for (const int fighter : {0, 1})
    {
        for (int limb = 0; limb < LimbCount; ++limb)
        {
            const LimbWish& wish = wishes[fighter].limbs[limb];
            const LimbRig rig(before[fighter], Limbs[limb]);
            // The wish is brought into reach before the yield is added; otherwise a hold far out
            // of reach would swallow it. The sum may leave the range again, hence the second call
            // below.
            const glm::vec3 end = rig.Reachable(wish.End(rig, before, fighter)) + yields[fighter].ends[limb];
            rig.Apply(poses[fighter], rig.Reachable(end), wish.Swivel() + yields[fighter].swivels[limb], wish.Hand());
            if (!rig.limb.arm)
            {
                BendAnkle(poses[fighter], rig.limb, yields[fighter].ankles[limb]);
            }
        }
    }
}

// Reads the poses and writes only this fighter's yield; nothing moves until Assemble.
void Solver::GiveWay(int fighter, const Both<PerBone<Capsule>>& flesh, Obstacles obstacles)
{
    const PerBone<Capsule>& own = flesh[fighter];
    const PerBone<Capsule>& other = flesh[1 - fighter];
    const Pose& pose = poses[fighter];
    Yield& yield = yields[fighter];
    for (const Bone bone : TrunkBones)
    {
        for (const Bone obstacle : TrunkBones)
        {
            const Contact contact = Touch(own[bone], other[obstacle]);
            // Each fighter does this for his own trunk, so two trunks 0.065 deep in each other
            // lose 0.3 of the 0.04 beyond the give on either side.
            PushTrunk(yield, pose, bone, contact, (contact.depth - TrunkGive) * TrunkFirmness);
        }
        const Contact mat = TouchMat(own[bone]);
        PushTrunk(yield, pose, bone, mat, mat.depth * MatFirmness);
    }
    for (int index = 0; index < LimbCount; ++index)
    {
        const Limb limb = Limbs[index];
        // The ball of the shoulder or hip joint, as a capsule with both ends in one place. A limb
        // cannot move its root, so the trunk has to lift it.
        const Contact rootOnMat = TouchMat({own[limb.Upper()].from, own[limb.Upper()].from, own[limb.Upper()].radius});
        PushTrunk(yield, pose, limb.Base(), rootOnMat, rootOnMat.depth * MatFirmness);

        LimbPushes pushes(pose, limb);
        for (const Bone bone : limb.Bones())
        {
            pushes.Add(bone, TouchMat(own[bone]), 0, MatFirmness);
        }
        // Without this the limbs heed only the mat, and their yields do not fade.
        if (obstacles == Obstacles::All)
        {
            AvoidBodies(pushes, limb, own, other);
            // Fades before the new pushes are added. Without fresh contacts about half is left
            // after ten rounds.
            yield.ends[index] *= LimbPatience;
            yield.swivels[index] *= LimbPatience;
            const LimbWish& wish = wishes[fighter].limbs[index];
            const float hooked =
                glm::mix(wish.from.target.hooked ? 1.0f : 0.0f, wish.to.target.hooked ? 1.0f : 0.0f, wish.share);
            // Goes 0.3 of the way each round, since the suitable bend itself changes as the leg
            // moves.
            yield.ankles[index] =
                limb.arm ? glm::vec2(0) : glm::mix(yield.ankles[index], EasyAnkle(pose, limb, hooked), 0.3f);
        }
        // The rig comes from the same pose as the pushes, so the swivels before and after are
        // measured alike.
        pushes.Settle(LimbRig(pose, limb), yield.ends[index], yield.swivels[index]);
    }
}
}
