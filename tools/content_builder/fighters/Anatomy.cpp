#include "content_builder/fighters/Anatomy.hpp"

#include "content_builder/fighters/Pose.hpp"
#include "content_builder/mesh/Mesher.hpp"

#include <numeric>

namespace Ferrowind::Builder
{
namespace
{
using enum Bone;

/// Rises smoothly from 0 to 1 as `metres` goes from one length in centimetres to another.
float Ramp(float from, float to, float metres)
{
    return glm::smoothstep(from * Centimetre, to * Centimetre, metres);
}

/// Hands a share of one bone's weight on to another.
void Pass(PerBone<float>& weights, Bone from, Bone to, float share)
{
    weights[to] += weights[from] * share;
    weights[from] *= 1 - share;
}

Side SideOf(glm::vec3 point)
{
    return point.x >= 0 ? Side::Left : Side::Right;
}

void ShareOutLegs(PerBone<float>& weights, glm::vec3 point)
{
    // The fold of the hip runs up from the crotch; the middle of the skirt hangs from both thighs.
    const float legs = Ramp(-8, 8, 0.87f + 0.35f * std::abs(point.x) - point.y);
    const float middleWidth = glm::mix(0.5f, 8.0f, Ramp(68, 82, point.y));
    const float left = Ramp(-middleWidth, middleWidth, point.x);
    for (const Side side : {Side::Left, Side::Right})
    {
        const auto bone = [side](Bone leftBone) { return OnSide(side, leftBone); };
        weights[bone(LeftThigh)] = weights[Hips] * legs * (side == Side::Left ? left : 1 - left);
        Pass(weights, bone(LeftThigh), bone(LeftShin), 1 - Ramp(44, 56, point.y));
        Pass(weights, bone(LeftShin), bone(LeftFoot), 1 - Ramp(5, 11, point.y - 0.25f * point.z));
        Pass(weights, bone(LeftFoot), bone(LeftToes), Ramp(11, 15, point.z));
    }
    weights[Hips] *= 1 - legs;
}

void ShareOutSpine(PerBone<float>& weights, glm::vec3 point)
{
    const float outwards = std::abs(point.x);
    Pass(weights, Hips, Spine, Ramp(102, 116, point.y));
    Pass(weights, Spine, Chest, Ramp(116, 132, point.y));
    // The jaw hangs lower than the nape, so both borders slope.
    Pass(weights, Chest, Head, Ramp(151.5f, 156, point.y + 0.55f * point.z));
    Pass(weights, Chest, Neck, Ramp(146, 152, point.y + 0.25f * point.z) * (1 - Ramp(7, 12, outwards)));
    Pass(weights, Chest, OnSide(SideOf(point), LeftShoulder), Ramp(5, 15, outwards) * Ramp(126, 141, point.y));
}

/// How far a point of a lapel's band belongs to each place of the skirt once it is pulled out, from the belt down:
/// nothing above the belt, then a short stretch that each place carries whole, with the band between two of them
/// passing from one to the next. A pulled band so runs from place to place, and turns a little at each.
std::array<float, SkirtChain.size()> LapelShares(glm::vec3 point)
{
    // In centimetres of height: where the belt lets go of the band, then where each place's own stretch begins and
    // ends. The last place carries the band down to the hem.
    constexpr float Belt = 100;
    constexpr std::array<std::array<float, 2>, SkirtChain.size()> Stretches{
        {{98.5f, 96.5f}, {95, 93}, {91.5f, 89.5f}, {88, 0}}};
    const float height = point.y / Centimetre;
    std::array<float, SkirtChain.size()> shares{};
    float above = Belt;
    for (std::size_t place = 0; place < SkirtChain.size(); ++place)
    {
        const auto [top, bottom] = Stretches[place];
        const float coming = 1 - glm::smoothstep(top, above, height);
        const float going =
            place + 1 < SkirtChain.size() ? glm::smoothstep(Stretches[place + 1][0], bottom, height) : 1;
        shares[place] = coming * going;
        above = bottom;
    }
    return shares;
}

void KeepStrongest(Vertex& vertex, PerBone<float> weights)
{
    for (int slot = 0; slot < 4; ++slot)
    {
        const auto strongest = std::ranges::max_element(weights);
        vertex.joints[slot] = static_cast<std::uint8_t>(*strongest > 0 ? strongest - weights.begin() : 0);
        vertex.weights[slot] = std::exchange(*strongest, 0);
    }
    vertex.weights /= glm::dot(vertex.weights, glm::vec4(1));
}

/// Every hinge half bent, and the parts that the eye goes to enlarged.
PerBone<glm::mat4> Caricature()
{
    constexpr float HeadWeight = 2.2f;
    constexpr float HandWeight = 1.3f;
    Pose pose;
    pose.rotations[Spine] = pose.rotations[Chest] = glm::angleAxis(0.3f, glm::vec3(1, 0, 0));
    for (const Side side : {Side::Left, Side::Right})
    {
        pose.ReachWithArm(side, OnSide(side, {0.42f, 1.45f, 0.42f}), OnSide(side, {1, -1, -1}));
        pose.ReachWithLeg(side, OnSide(side, {0.25f, 0.4f, 0.12f}), {0, 0, 1});
        pose.CurlHand(side, 0.5f);
    }
    PerBone<glm::mat4> matrices = SkinMatrices(pose);
    const auto enlarge = [&](Bone bone, Bone pivot, float scale) {
        const glm::vec3 centre = Skeleton()[pivot].joint;
        matrices[bone] = glm::translate(glm::scale(glm::translate(matrices[bone], centre), glm::vec3(scale)), -centre);
    };
    enlarge(Head, Head, HeadWeight);
    for (const Side side : {Side::Left, Side::Right})
    {
        for (const Bone bone : {LeftHand, LeftFingers, LeftFingertips, LeftThumb})
        {
            enlarge(OnSide(side, bone), OnSide(side, LeftHand), HandWeight);
        }
    }
    return matrices;
}
}

glm::vec3 InArmSpace(glm::vec3 point)
{
    const glm::vec3 offset = glm::vec3(std::abs(point.x), point.y, point.z) - Skeleton()[LeftUpperArm].joint;
    const float diagonal = glm::one_over_root_two<float>();
    return {(offset.x - offset.y) * diagonal, (offset.x + offset.y) * diagonal, offset.z};
}

Anatomy::Anatomy(Sculptures sculptures, Measures measures)
    : sculptures(std::move(sculptures)),
      measures(std::move(measures)),
      trunk(Find("trunk")),
      arm(Find("armCore")),
      palm(Find("palm")),
      thumb(Find("thumb"))
{
}

Shape Anatomy::Find(const std::string& name, const Measures& extra) const
{
    Measures all = extra;
    all.insert(measures.begin(), measures.end());
    return sculptures.Find(name, all);
}

std::vector<SculpturePart> Anatomy::Parts(const std::string& name) const
{
    return sculptures.Parts(name, measures);
}

std::vector<glm::vec3> Anatomy::Path(const std::string& name) const
{
    return sculptures.Path(name, measures);
}

float Anatomy::Armness(glm::vec3 point) const
{
    return trunk(point) - arm(InArmSpace(point));
}

void Anatomy::ShareOutArm(PerBone<float>& weights, glm::vec3 point, float share) const
{
    const glm::vec3 local = InArmSpace(point);
    const auto bone = [side = SideOf(point)](Bone leftBone) { return OnSide(side, leftBone); };
    weights[bone(LeftDeltoid)] = share;
    Pass(weights, bone(LeftDeltoid), bone(LeftUpperArm), Ramp(5, 24, local.x));
    Pass(weights, bone(LeftUpperArm), bone(LeftForearm), Ramp(23, 33, local.x));
    Pass(weights, bone(LeftForearm), bone(LeftHand), Ramp(51.5f, 56, local.x));
    if (weights[bone(LeftHand)] > 0)
    {
        Pass(weights, bone(LeftHand), bone(LeftThumb), Ramp(-0.6f, 1.2f, palm(local) - thumb(local)));
        Pass(weights, bone(LeftHand), bone(LeftFingers), Ramp(62, 65, local.x));
        Pass(weights, bone(LeftFingers), bone(LeftFingertips), Ramp(66.8f, 69.2f, local.x));
    }
}

PerBone<float> Anatomy::WeightsAt(glm::vec3 point) const
{
    constexpr float BelowFingertips = 0.86f;
    const float armShare = point.y < BelowFingertips ? 0 : Ramp(-6, 6, Armness(point));
    PerBone<float> weights{};
    weights[Hips] = 1 - armShare;
    ShareOutArm(weights, point, armShare);
    ShareOutLegs(weights, point);
    ShareOutSpine(weights, point);
    return weights;
}

void Anatomy::Weigh(Mesh& mesh) const
{
    for (Vertex& vertex : mesh.vertices)
    {
        KeepStrongest(vertex, WeightsAt(vertex.position));
    }
}

PerBone<float> Anatomy::ClothWeightsAt(glm::vec3 point) const
{
    PerBone<float> weights = WeightsAt(point);
    Pass(weights, Head, Neck, 1);
    Pass(weights, Neck, Chest, 0.6f);
    return weights;
}

void Anatomy::WeighCloth(Mesh& mesh) const
{
    for (Vertex& vertex : mesh.vertices)
    {
        KeepStrongest(vertex, ClothWeightsAt(vertex.position));
    }
}

void Anatomy::WeighLapels(Mesh& mesh) const
{
    // The skirt's bones sit on the hips and on the thigh, so that the band moves as the cloth under it until it is
    // pulled.
    for (Vertex& vertex : mesh.vertices)
    {
        PerBone<float> weights = ClothWeightsAt(vertex.position);
        const Side side = SideOf(vertex.position);
        const auto shares = LapelShares(vertex.position);
        const float pulled = std::accumulate(shares.begin(), shares.end(), 0.0f);
        for (const auto [carrier, twin] : {std::pair(Hips, 0), std::pair(LeftThigh, 1)})
        {
            float& carried = weights[OnSide(side, carrier)];
            for (std::size_t place = 0; place < SkirtChain.size(); ++place)
            {
                weights[OnSide(side, static_cast<Bone>(static_cast<int>(SkirtChain[place]) + twin))] =
                    carried * shares[place];
            }
            carried *= 1 - pulled;
        }
        KeepStrongest(vertex, weights);
    }
}

void Anatomy::Reduce(Mesh& mesh, std::size_t triangles) const
{
    static const PerBone<glm::mat4> caricature = Caricature();
    Weigh(mesh);
    Simplify(mesh, triangles, Deformed(mesh, caricature));
}
}
