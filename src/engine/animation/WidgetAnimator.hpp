#pragma once

#include "engine/scene/Component.hpp"
#include "engine/time/Tween.hpp"

namespace Ferrowind
{
struct TemplateNode;

/// Moves its widget and those below it through keys written in the template.
///
///     <Widget component="WidgetAnimator" play="Wave">
///       <State name="Wave" length="1.5" loop="true">
///         <Track target="hand" property="angle" keys="0 -20, 0.75 20, 1.5 -20"/>
///         <Track target="face" property="scale" keys="0 0, 0.3 1 outBack"/>
///       </State>
///
/// A key is a time, a value and, if not the track's `ease` (inOutSine), the easing that leads to it. Without a target
/// a track moves the animator's own widget. The properties are x, y, width, height, scale, scaleX, scaleY, angle and
/// alpha, and slideX and slideY, which are x and y in widths and heights of the target's parent.
class WidgetAnimator : public Component
{
public:
    /// Starts a state from its beginning, at once; throws for an unknown one. The state `play` starts by itself.
    void Play(std::string_view name);

    /// Starts the current state again.
    void Restart();

    bool HasState() const { return current != nullptr; }

    /// The current state's, in seconds; 0 without one.
    float Length() const { return current ? current->length : 0; }

    /// How many lengths have been played. It goes on rising after the end, where the last values hold.
    float NormalizedTime() const { return current ? time / current->length : 0; }

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    void Describe(Fields& fields) override;

private:
    struct Key
    {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;
    };

    struct Track
    {
        float ValueAt(float seconds) const;

        std::string place;
        std::string targetName;
        Ref<Widget> target;
        void (*apply)(Widget&, float) = nullptr;
        std::vector<Key> keys;
    };

    struct State
    {
        std::string name;
        float length = 0;
        bool loop = false;
        std::vector<Track> tracks;
    };

    void OnCreate() override;
    void OnUpdate() override;

    static State ReadState(const TemplateNode& element);
    static Track ReadTrack(const TemplateNode& element);
    State& StateNamed(std::string_view name);
    void FindTargets();
    void Apply();

    std::vector<State> states;
    State* current = nullptr;
    bool hasTargets = false;
    float time = 0;
    float speed = 1;
};
}
