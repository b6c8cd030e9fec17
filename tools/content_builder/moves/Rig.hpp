#pragma once

#include "content_builder/fighters/Pose.hpp"
#include "content_builder/moves/Posture.hpp"

// How the few numbers of a posture become the rotations of all the bones.
namespace Ferrowind::Builder
{
constexpr glm::vec3 Up(0, 1, 0);

glm::quat RotationOf(glm::vec3 rotationVector);
float AngleBetween(glm::quat first, glm::quat second);
/// The vector, shortened if it is longer than `most`.
glm::vec3 Capped(glm::vec3 vector, float most);

/// The trunk in place, with the limbs still at rest.
Pose PoseTrunk(const Trunk& trunk);

struct HandShape
{
    float pronation = 0; ///< From the thumb up towards the palm down, in radians.
    float curl = 0;
    float flexion = 0; ///< Of the wrist, towards the palm.
};

/// A limb as it hangs on a posed trunk.
class LimbRig
{
public:
    LimbRig(const Pose& pose, Limb limb);

    /// The nearest place that the wrist or ankle can get to. An arm's reach counts from where its shoulder goes as
    /// it follows the arm.
    glm::vec3 Reachable(glm::vec3 end) const;
    /// The way the elbow or knee points when the limb ends at `end`.
    glm::vec3 Bulge(glm::vec3 end, float swivel) const;
    /// The swivel that points the elbow or knee at `via`.
    float SwivelTowards(glm::vec3 end, glm::vec3 via) const;

    /// Bends the limb. Near the mat a hand lies down on it.
    void Apply(Pose& pose, glm::vec3 end, float swivel, HandShape hand) const;

    Limb limb;
    glm::vec3 root;
    glm::quat base;

private:
    glm::vec3 SwivelAxis(glm::vec3 end) const;
    /// Where the shoulder joint goes when the arm points straight along `way`.
    glm::vec3 ShoulderReaching(glm::vec3 way) const;

    glm::vec3 collarbone; ///< Where an arm's collarbone turns, on the chest.
};

/// The pitch and roll that suit a posed leg: its foot hangs loose in the air, stands flat under an upright shin, and
/// lies on its instep behind a kneeling one. As far as it is `hooked`, from 0 to 1, it flexes instead, with the toes
/// pulled up towards the shin, to cup what it hooks with the instep.
glm::vec2 EasyAnkle(const Pose& pose, Limb leg, float hooked = 0);
void BendAnkle(Pose& pose, Limb leg, glm::vec2 bend);

/// The hand of a posed arm closed, with its palm towards a point.
HandShape GripOn(const Pose& pose, Limb arm, glm::vec3 point);

/// Where a limb that starts at `root` ends when it holds the target.
glm::vec3 Locate(const Target& target, const Both<Pose>& poses, int fighter, glm::vec3 root);
}
