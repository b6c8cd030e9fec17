#pragma once

#include "content_builder/fighters/Skeleton.hpp"
#include "content_builder/mesh/Sculptures.hpp"

namespace Ferrowind::Builder
{
/// The space in which an arm is sculpted: from the left shoulder joint along +x, the back of the hand up.
/// A point of the right side is mirrored first.
glm::vec3 InArmSpace(glm::vec3 point);

/// One physique's shapes, and which bones move each place in and round it. Skin and cloth take their weights from
/// the same rule, so that layers bend together and none pokes through another.
class Anatomy
{
public:
    Anatomy(Sculptures sculptures, Measures measures);

    /// A named shape cut to this physique.
    Shape Find(const std::string& name, const Measures& extra = {}) const;
    std::vector<SculpturePart> Parts(const std::string& name) const;
    std::vector<glm::vec3> Path(const std::string& name) const;

    /// Positive where a point belongs to an arm rather than to the trunk; zero on the shoulder seam.
    float Armness(glm::vec3 point) const;

    /// Gives each vertex its joints and weights.
    void Weigh(Mesh& mesh) const;
    /// The same, but for cloth: a collar or hood must not turn with the head.
    void WeighCloth(Mesh& mesh) const;
    /// The same for the bands of the lapels, whose ends below the belt come out of the jacket when pulled.
    void WeighLapels(Mesh& mesh) const;

    /// Reduces a dense mesh, keeping what the joints need to bend and favouring face, hands and feet.
    void Reduce(Mesh& mesh, std::size_t triangles) const;

private:
    PerBone<float> WeightsAt(glm::vec3 point) const;
    PerBone<float> ClothWeightsAt(glm::vec3 point) const;
    void ShareOutArm(PerBone<float>& weights, glm::vec3 point, float share) const;

    Sculptures sculptures;
    Measures measures;
    Shape trunk;
    Shape arm;
    Shape palm;
    Shape thumb;
};
}
