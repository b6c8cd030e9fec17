/*
 * Samples the current clip into one pose per model node, mixes in the previous clip during a fade,
 * and writes the result to the scene's nodes. A clip change goes through `CrossFade`, which ties
 * channels to nodes once, so that `Advance` works with indices alone. Once nothing can change any
 * more, `settled` ends the work until the next `CrossFade` or `Rebind`.
 */
#include "engine/animation/Animator.hpp"

#include "engine/content/Fields.hpp"
#include "engine/render/Model.hpp"
#include "engine/time/Time.hpp"

namespace Ferrowind
{
namespace
{
constexpr std::array<std::string_view, 2> StateNames = {"Animation0", "Animation1"};
}

ClipPtr LoadClip(std::string_view address)
{
    const auto file = Model::Load(address);
    if (file->clips.empty())
        throw std::runtime_error(fmt::format("{} holds no animation", address));
    return file->clips.front();
}

void ParseValue(std::string_view address, ClipPtr& clip)
{
    clip = LoadClip(address);
}

DODU_COMPONENT(Animator);

void Animator::Describe(Fields& fields)
{
    fields.Setting("clip", clips[0]);
    DODU_SETTINGS(fields, loop, speed);
}

void Animator::OnCreate()
{
    // A state that was started before creation goes on; otherwise the first state starts if it has
    // a clip.
    if (clips[0] && !current.clip)
        Play(StateNames[0]);
}

void Animator::OnUpdate()
{
    Advance(Time::Delta());
}

Animator::Overrides Animator::GetOverrides() const
{
    return {{std::string(StateNames[0]), clips[0]}, {std::string(StateNames[1]), clips[1]}};
}

void Animator::ApplyOverrides(const Overrides& overrides)
{
    for (const auto& [state, clip] : overrides)
        SetClip(state, clip);
}

ClipPtr& Animator::ClipOf(std::string_view state)
{
    const auto found = std::ranges::find(StateNames, state);
    if (found == StateNames.end())
        throw std::invalid_argument(fmt::format("An animator has no state \"{}\"", state));
    return clips[found - StateNames.begin()];
}

Model& Animator::GetModel()
{
    if (!model)
    {
        // Looked up on first use. `moved` gets its size here, so call this before indexing it.
        model = GetObject().GetComponentInChildren<Model>();
        moved.assign(model->Nodes().size(), false);
    }
    return *model;
}

void Animator::SetClip(std::string_view state, ClipPtr clip)
{
    // A playback holds its own pointer to its clip, so a new clip is first seen when the state is
    // next started.
    ClipOf(state) = std::move(clip);
}

void Animator::Play(std::string_view state)
{
    CrossFade(state, 0);
    // `CrossFade` writes no frame of the new clip, so this shows its first pose at once.
    Advance(0);
}

void Animator::CrossFade(std::string_view state, float seconds)
{
    // An unknown state throws here, before anything has changed.
    Playback next{ClipOf(state)};
    for (const auto& channel : next.clip ? std::span(next.clip->channels) : std::span<AnimationClip::Channel>())
    {
        // A node that the model lacks leaves an empty entry, which keeps `nodes` in step with the
        // clip's channels.
        next.nodes.push_back(GetModel().IndexOf(channel.node));
        if (next.nodes.back())
            moved[*next.nodes.back()] = true;
    }

    Advance(0);
    // Read the fade before its fields are reset below. In the middle of one, `pose` already holds
    // the mixture, and that frozen pose is what the new fade starts from.
    previous = IsFading() ? std::nullopt : std::optional(std::move(current));
    previousPose = pose;
    current = std::move(next);
    fadeTime = 0;
    fadeSeconds = seconds;
    settled = false;
}

void Animator::Rebind()
{
    current = {};
    fadeSeconds = 0;
    // Without this, `Advance` would return before it wrote the rest pose.
    settled = false;
    Advance(0);
}

void Animator::Sample(const Playback& playback, std::vector<NodePose>& result)
{
    // Starting from the rest pose brings back whatever an earlier clip moved and this one does
    // not.
    result.clear();
    for (const ModelData::Node& node : GetModel().Data().nodes)
        result.push_back(node.pose);
    if (!playback.clip)
        return;
    // A length of 0 cannot wrap, since `fmod` would give NaN.
    const float time =
        loop && playback.clip->length > 0 ? std::fmod(playback.time, playback.clip->length) : playback.time;
    for (std::size_t channel = 0; channel < playback.nodes.size(); ++channel)
        if (const auto node = playback.nodes[channel])
            playback.clip->channels[channel].Apply(time, result[*node]);
}

void Animator::Advance(float seconds)
{
    if (settled)
        return;
    current.time += seconds * speed;
    fadeTime += seconds;
    Sample(current, pose);
    if (IsFading() && previous)
    {
        previous->time += seconds * speed;
        Sample(*previous, previousPose);
    }

    // Eases in and out: 0.1 s into a fade of 0.4 s, the new clip's share is about 0.16, and at 0.2
    // s it is 0.5.
    const float share = IsFading() ? glm::smoothstep(0.f, fadeSeconds, fadeTime) : 1;
    for (std::size_t index = 0; index < pose.size(); ++index)
    {
        Object* node = moved[index] ? model->Nodes()[index].Get() : nullptr;
        if (!node)
            continue;
        if (IsFading())
            pose[index] = NodePose::Blend(previousPose[index], pose[index], share);
        node->SetLocalPosition(pose[index].position);
        node->SetLocalRotation(pose[index].rotation);
        node->SetLocalScale(pose[index].scale);
    }
    // Decided after the nodes are written, so the last pose, or the rest pose of a state without a
    // clip, has reached them.
    settled = !IsFading() && (!current.clip || (!loop && current.time >= current.clip->length));
}
}
