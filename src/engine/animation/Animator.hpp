#pragma once

#include "engine/animation/AnimationClip.hpp"
#include "engine/scene/Component.hpp"

#include <array>

namespace Ferrowind
{
class Model;

/// The first animation in the glTF file at an address.
ClipPtr LoadClip(std::string_view address);
void ParseValue(std::string_view address, ClipPtr& clip);

/// Plays clips on the `Model` of its object, or on the first below it. It has two states, "Animation0" and
/// "Animation1", so that a new clip can go into one while the other still plays. A clip that is over holds its last
/// pose; a state without a clip shows the rest pose.
///
///     <Model src="Models/Fighter.glb" component="Animator" clip="Clips/Idle.glb" loop="true"/>
class Animator : public Component
{
public:
    /// Each state's name with its clip.
    using Overrides = std::vector<std::pair<std::string, ClipPtr>>;

    Overrides GetOverrides() const;
    void ApplyOverrides(const Overrides& overrides);

    /// These three throw for an unknown state. The last two start the state from its beginning.
    void SetClip(std::string_view state, ClipPtr clip);
    void Play(std::string_view state);
    void CrossFade(std::string_view state, float seconds);

    /// Stops, and puts the model in its rest pose at once.
    void Rebind();

    /// Scales the clips' time, but not a cross-fade's.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    /// Moves time on and poses the model; the engine does it every frame.
    void Advance(float seconds);

    void Describe(Fields& fields) override;

private:
    /// A clip under way, with the model's node for each of its channels.
    struct Playback
    {
        ClipPtr clip;
        std::vector<std::optional<int>> nodes;
        float time = 0;
    };

    void OnCreate() override;
    void OnUpdate() override;

    ClipPtr& ClipOf(std::string_view state);
    Model& GetModel();
    void Sample(const Playback& playback, std::vector<NodePose>& result);
    bool IsFading() const { return fadeTime < fadeSeconds; }

    std::array<ClipPtr, 2> clips;
    bool loop = false;
    float speed = 1;

    Ref<Model> model;
    Playback current;
    std::optional<Playback>
        previous; ///< Absent when a fade starts in the middle of another: `previousPose` then holds.
    float fadeTime = 0;
    float fadeSeconds = 0;
    bool settled = true;

    std::vector<NodePose> pose;
    std::vector<NodePose> previousPose;
    std::vector<bool> moved; ///< Only nodes that some clip has moved are written, so the game may place the others.
};
}
