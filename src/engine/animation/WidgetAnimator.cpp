/*
 * Reads states, tracks and keys from the template, then sets widget properties from them as time
 * passes. Names of properties and easings are resolved while reading, so a frame needs just a
 * search for the keys around the time and a call through a function pointer. Targets are looked up
 * later, on the first `Restart`, which has to come before values can be applied. `time` runs on
 * without wrapping; `Apply` brings it into the state's length.
 */
#include "engine/animation/WidgetAnimator.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "engine/content/Attributes.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Widget.hpp"

namespace Ferrowind
{
namespace
{
// A widget without a parent is measured by its own size.
Vec2 ParentSize(const Widget& widget)
{
    return widget.ParentWidget() ? widget.ParentWidget()->Size() : widget.Size();
}

// The lambdas capture nothing, so each becomes a plain function pointer that a track can store.
// For `slideX`, -1 under a parent 200 wide sets x to -200.
constexpr std::pair<std::string_view, void (*)(Widget&, float)> Properties[] = {
    {"x", [](Widget& widget, float value) { widget.SetX(value); }},
    {"y", [](Widget& widget, float value) { widget.SetY(value); }},
    {"slideX", [](Widget& widget, float value) { widget.SetX(value * ParentSize(widget).x); }},
    {"slideY", [](Widget& widget, float value) { widget.SetY(value * ParentSize(widget).y); }},
    {"width", [](Widget& widget, float value) { widget.SetWidth(value); }},
    {"height", [](Widget& widget, float value) { widget.SetHeight(value); }},
    {"scale", [](Widget& widget, float value) { widget.SetLocalScale(value); }},
    {"scaleX", [](Widget& widget, float value) { widget.SetLocalScale({value, widget.LocalScale().y, 1}); }},
    {"scaleY", [](Widget& widget, float value) { widget.SetLocalScale({widget.LocalScale().x, value, 1}); }},
    {"angle", [](Widget& widget, float value) { widget.SetAngle(value); }},
    {"alpha", [](Widget& widget, float value) { widget.SetAlpha(value); }},
};

constexpr std::pair<std::string_view, Ease> Easings[] = {
    {"linear", Ease::Linear},         {"inQuad", Ease::InQuad},     {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},   {"inSine", Ease::InSine},     {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine},   {"outCubic", Ease::OutCubic}, {"outBack", Ease::OutBack},
    {"outElastic", Ease::OutElastic},
};

// Serves both tables; the return type follows from the table's second column.
auto LookUp(const auto& table, std::string_view wanted, const TemplateNode& element)
{
    for (const auto& [name, value] : table)
        if (name == wanted)
            return value;
    element.Fail(fmt::format("\"{}\" is neither a property nor an easing", wanted));
}
}

DODU_COMPONENT(WidgetAnimator);

void WidgetAnimator::Describe(Fields& fields)
{
    // Read all states before choosing one: `current` points into `states`, and a later `push_back`
    // could move them.
    for (const TemplateNode* element : fields.TakeChildren("State"))
        states.push_back(ReadState(*element));
    DODU_SETTINGS(fields, speed);
    if (const auto name = fields.Read<std::string>("play"))
        current = &StateNamed(*name);
}

WidgetAnimator::State WidgetAnimator::ReadState(const TemplateNode& element)
{
    const Attributes attributes(element, {"name", "length", "loop"});
    State state{attributes.Required<std::string>("name"), attributes.Required<float>("length")};
    attributes.Setting("loop", state.loop);
    // Looping takes the remainder by the length and `NormalizedTime` divides by it, so 0 cannot be
    // let through.
    if (state.length <= 0)
        element.Fail("the length must be above 0");
    for (const TemplateNode& track : element.children)
        state.tracks.push_back(ReadTrack(track));
    return state;
}

// Splits the keys at commas and each key into words. "0 0, 0.3 1 outBack" gives value 0 at 0 s
// with the track's usual easing, then 1 at 0.3 s with `outBack`.
WidgetAnimator::Track WidgetAnimator::ReadTrack(const TemplateNode& element)
{
    const Attributes attributes(element, {"target", "property", "keys", "ease"});
    Track track{.place = element.place,
                .apply = LookUp(Properties, attributes.Required<std::string>("property"), element)};
    attributes.Setting("target", track.targetName);
    std::string usualEase = "inOutSine";
    attributes.Setting("ease", usualEase);

    for (const std::string& key : Strings::Split(attributes.Required<std::string>("keys"), ','))
    {
        const std::vector<std::string> words = Strings::Words(key);
        const bool wellFormed = words.size() == 2 || words.size() == 3;
        const auto time = wellFormed ? Numbers::ParseDecimal(words[0]) : std::nullopt;
        const auto value = wellFormed ? Numbers::ParseDecimal(words[1]) : std::nullopt;
        // Times are compared as floats, as they are stored: the double 0.3 lies just below the
        // float 0.3, so a repeated time would otherwise count as earlier. Equal times pass and
        // make a jump.
        if (!time || !value || (!track.keys.empty() && static_cast<float>(*time) < track.keys.back().time))
            element.Fail(fmt::format("\"{}\" is not a later time and a value", Strings::Trim(key)));
        track.keys.push_back({static_cast<float>(*time), static_cast<float>(*value),
                              LookUp(Easings, words.size() == 3 ? words[2] : usualEase, element)});
    }
    return track;
}

float WidgetAnimator::Track::ValueAt(float seconds) const
{
    // The first key after `seconds`. Before the first key its value holds, and from the last key
    // on the last one's does.
    const auto next = std::ranges::upper_bound(keys, seconds, {}, &Key::time);
    if (next == keys.begin() || next == keys.end())
        return next == keys.end() ? keys.back().value : next->value;
    const Key& last = *std::prev(next);
    // The later key's easing shapes the way to it. With keys at 0 and 0.75, 0.375 s gives `Eased`
    // a fraction of 0.5. The divisor is above 0, because `last` is at or before `seconds` and
    // `next` after it.
    return Lerp(last.value, next->value, Eased(next->ease, (seconds - last.time) / (next->time - last.time)));
}

WidgetAnimator::State& WidgetAnimator::StateNamed(std::string_view name)
{
    const auto state = std::ranges::find(states, name, &State::name);
    if (state == states.end())
        throw std::invalid_argument(fmt::format("there is no state \"{}\"", name));
    return *state;
}

/// The widgets below are made after this component has read its keys.
void WidgetAnimator::FindTargets()
{
    // Restarts after the first keep the widgets already found.
    if (std::exchange(hasTargets, true))
        return;
    for (State& state : states)
    {
        for (Track& track : state.tracks)
        {
            track.target =
                track.targetName.empty() ? Ref<Widget>(GetWidget()) : GetObject().Find(track.targetName).As<Widget>();
            if (!track.target)
                throw std::runtime_error(fmt::format("{}: there is no widget {}", track.place, track.targetName));
        }
    }
}

void WidgetAnimator::OnCreate()
{
    // Puts the first values in place before the first update. Targets are looked up even when no
    // state plays, so a wrong name shows at creation.
    Restart();
}

void WidgetAnimator::Play(std::string_view name)
{
    // An unknown name throws before `current` changes, so the state under way stays.
    current = &StateNamed(name);
    Restart();
}

void WidgetAnimator::Restart()
{
    FindTargets();
    time = 0;
    Apply();
}

void WidgetAnimator::OnUpdate()
{
    // Tested before time moves on, so the frame that crosses the end still applies the last
    // values. With length 1, a step from 0.95 to 1.05 applies second 1; after that the widgets are
    // left alone.
    const bool moving = current && (current->loop || time < current->length);
    time += Time::Delta() * speed;
    if (moving)
        Apply();
}

void WidgetAnimator::Apply()
{
    if (!current)
        return;
    // A loop of 1.5 s at time 1.6 shows second 0.1; without a loop, time stops counting at the
    // length.
    const float seconds = current->loop ? std::fmod(time, current->length) : std::min(time, current->length);
    for (const Track& track : current->tracks)
        if (track.target)
            track.apply(*track.target, track.ValueAt(seconds));
}
}
