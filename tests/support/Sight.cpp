/*
 * Walks the widget trees of the canvases and turns what shows into texts, rectangles, reachable
 * points and fault messages. The queries on what is drawn run through VisitVisible, which hands
 * each widget and its unmasked part to a callback, parents before their children. That order
 * stands for the order of drawing, so a later entry in a result lies over an earlier one.
 * DrawnPart narrows a widget to the piece that a player reads, and the fault finders compare those
 * pieces. Nothing is kept between calls, and an empty list of faults means that none was found.
 */
#include "support/Sight.hpp"

#include "base/Strings.hpp"
#include "engine/Api.hpp"
#include "engine/input/Pointer.hpp"

namespace Ferrowind::Testing
{
namespace
{
using Visitor = std::function<void(Widget&, const Rect& shown)>;

/// Visits what is drawn, with the part of it that lies inside its masks.
void VisitVisible(Widget& widget, Rect clip, float alpha, const Visitor& visit)
{
    // Alpha multiplies down the tree: 0.2 on a parent and 0.2 on its child make 0.04, which is
    // under this limit, so the child is skipped with everything below it.
    constexpr float faintest = 0.05f;
    alpha *= widget.Alpha();
    if (alpha < faintest || widget.LocalScale().x == 0 || widget.LocalScale().y == 0)
        return;
    const Rect shown = widget.WorldRect().Intersection(clip);
    // A disabled widget, or one outside the clip, is not reported itself, but the walk still goes
    // on to its children.
    if (!shown.IsEmpty() && widget.IsEnabled())
        visit(widget, shown);
    // Only a mask ends the walk here. Without one, children may be drawn outside their parent's
    // rectangle and still show.
    if (widget.Clip() && shown.IsEmpty())
        return;
    // A mask passes on its own shown part, already cut by the masks above it, so nested masks
    // narrow step by step. Other widgets pass on the clip they were given.
    for (Widget* child : widget.ActiveChildren())
        VisitVisible(*child, widget.Clip() ? shown : clip, alpha, visit);
}

/// What a player sees of a widget: the letters of a label, the rectangle of a picture or a bar, or a painted face that
/// hides whatever was drawn before it.
struct Drawn
{
    Widget* widget = nullptr;
    Rect place;
    // At most one of the two flags is set. With neither, the part is a picture or a bar.
    bool letters = false;
    bool face = false;
};

// The place of a label is its full ink, not cut to `shown`, while pictures and bars give only
// their shown part. FindOverlaps relies on this to notice letters that run out of their panel;
// callers that want just the visible ink intersect it themselves.
std::optional<Drawn> DrawnPart(Widget& widget, const Rect& shown)
{
    if (auto* label = dynamic_cast<Text*>(&widget); label && !label->Typeset().PlainText().empty())
        return Drawn{&widget, label->InkRect(), true};
    // A picture without a texture does not count as drawn, so a caller may still treat its widget
    // as a painted shape.
    if (auto* picture = dynamic_cast<Image*>(&widget); picture && picture->GetTexture())
        return Drawn{&widget, shown};
    if (dynamic_cast<Gauge*>(&widget))
        return Drawn{&widget, shown};
    return std::nullopt;
}

// The clip starts as the whole screen, so a widget wholly off it never reaches the callback.
void VisitVisible(const Visitor& visit)
{
    for (Canvas* canvas : Ui::Current().Canvases())
        VisitVisible(*canvas, {Vec2(0), Display::Size()}, 1, visit);
}

// An icon is a Text too, but its characters mean nothing to a reader, so it gives an empty string
// and callers fall back on its path.
std::string LabelOf(Widget& widget)
{
    const auto* label = dynamic_cast<Text*>(&widget);
    return label && !label->IsIcon() ? label->Typeset().PlainText() : "";
}

/// The centre if a finger reaches the widget there, else another point at which it does.
std::optional<Vec2> FindOpening(Widget& widget, const Rect& shown)
{
    // Tries nine points, middle height first. On a widget from x 100 to 200 the order is 150, 120,
    // 180. The hit must be this very widget: a point where another one takes the finger, even its
    // own child, is passed over.
    for (const float y : {0.5f, 0.8f, 0.2f})
        for (const float x : {0.5f, 0.2f, 0.8f})
            if (const Vec2 point = shown.min + shown.Size() * Vec2(x, y); Pointer::TargetAt(point).Get() == &widget)
                return point;
    return std::nullopt;
}

// Builds names from the root down, like "Canvas/Card/Name". CheckNameLabels searches the messages
// of FindOverlaps for this same form, so the two must stay alike.
std::string PathOf(const Object& object)
{
    return (object.Parent() ? PathOf(*object.Parent()) + "/" : "") + object.Name();
}

// A widget is not below itself; callers that mean to include it test for that separately.
bool IsBelow(const Widget& widget, const Widget& ancestor)
{
    for (const Widget* link = widget.ParentWidget(); link; link = link->ParentWidget())
        if (link == &ancestor)
            return true;
    return false;
}

/// The nearest widget above this one that paints a face of its own, as the card or the plate that a label stands on.
Widget& PanelOf(Widget& widget)
{
    // The search starts at the parent, so a face painted by the widget itself does not count. With
    // no painted ancestor the direct parent serves, and a widget without a parent stands for
    // itself.
    Widget* parent = widget.ParentWidget();
    for (Widget* link = parent; link; link = link->ParentWidget())
        if (link->Shape().fill.a > 0 || link->Shape().fillBottom)
            return *link;
    return parent ? *parent : widget;
}
}

std::vector<std::string> VisibleTexts()
{
    std::vector<std::string> texts;
    VisitVisible([&](Widget& widget, const Rect&) {
        if (std::string text = LabelOf(widget); !text.empty())
            texts.push_back(std::move(text));
    });
    return texts;
}

std::vector<std::pair<std::string, Rect>> DrawnLabels()
{
    std::vector<std::pair<std::string, Rect>> labels;
    const Rect screen{Vec2(0), Display::Size()};
    VisitVisible([&](Widget& widget, const Rect& shown) {
        // A backdrop over the whole screen hides what was drawn before it.
        const Rect covered = shown.Intersection(screen);
        // Opacity is the fill times the widget's own alpha: a fill of 0.8 at alpha 0.5 gives 0.4
        // and hides nothing. On a screen of 1000 by 500, the cover must reach 450,000 square
        // units. Clearing comes before this widget's own label is added, so its letters survive.
        if (widget.Shape().fill.a * widget.Alpha() >= 0.5f &&
            covered.Width() * covered.Height() >= 0.9f * screen.Width() * screen.Height())
            labels.clear();
        const auto* label = dynamic_cast<Text*>(&widget);
        if (!label || label->Typeset().PlainText().empty())
            return;
        // A label half under a mask keeps only the ink that shows, and one whose ink is wholly
        // masked is dropped.
        if (const Rect ink = label->InkRect().Intersection(shown); !ink.IsEmpty())
            labels.emplace_back(label->IsIcon() ? "the icon of " + PathOf(widget) : LabelOf(widget), ink);
    });
    return labels;
}

// Needs two walks, since the smallest panel is known only when the first has ended.
std::vector<std::pair<std::string, Rect>> FiguresOfPanelAround(const Rect& place, const Widget& skip)
{
    constexpr float painted = 0.5f;
    const Rect screen{Vec2(0), Display::Size()};
    const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    Widget* panel = nullptr;
    VisitVisible([&](Widget& widget, const Rect& shown) {
        // The intersection equals the place only when the widget's shown part holds all of it.
        const bool isRound = shown.Intersection(place) == place && area(shown) < 0.9f * area(screen);
        // Without the two tests on `skip`, a dialog laid over the place could itself be taken for
        // the panel. Of two panels equal in area, the one visited first stays.
        if (isRound && widget.Shape().fill.a * widget.Alpha() >= painted && &widget != &skip &&
            !IsBelow(widget, skip) && (!panel || area(shown) < area(panel->WorldRect())))
            panel = &widget;
    });
    std::vector<std::pair<std::string, Rect>> figures;
    if (!panel)
        return figures;
    VisitVisible(*panel, screen, 1, [&](Widget& widget, const Rect& shown) {
        if (const auto part = DrawnPart(widget, shown); part && !part->place.Intersection(shown).IsEmpty())
        {
            const std::string label = LabelOf(widget);
            // Letters are named by their text in quotes, while icons, pictures and bars go by
            // their path.
            figures.emplace_back(label.empty() ? PathOf(widget) : "\"" + label + "\"", part->place.Intersection(shown));
        }
    });
    return figures;
}

// The picture must have a texture, since its pixels are read without a check. At most 1600 points
// come back, and none for a picture that is transparent throughout.
std::vector<Vec2> InkOf(const Image& picture)
{
    constexpr int steps = 40;
    const Bitmap pixels = picture.GetTexture()->Pixels();
    const Rect rect = picture.LocalRect();
    std::vector<Vec2> ink;
    for (int row = 0; row < steps; ++row)
        for (int column = 0; column < steps; ++column)
        {
            // Samples the middle of each cell, so the shares run from 0.0125 to 0.9875. In a
            // texture 100 pixels wide, the first column reads pixel 1 and the last reads pixel 98.
            const Vec2 share((static_cast<float>(column) + 0.5f) / steps, (static_cast<float>(row) + 0.5f) / steps);
            const int x = std::min(static_cast<int>(share.x * static_cast<float>(pixels.width)), pixels.width - 1);
            // Rows of pixels count down from the top.
            const int y =
                std::min(static_cast<int>((1 - share.y) * static_cast<float>(pixels.height)), pixels.height - 1);
            // ToWorld applies the picture's placing in the tree, so the points follow it when it
            // is moved or scaled.
            if (pixels.At(x, y).a > 0.5f)
                ink.emplace_back(picture.ToWorld(Vec3(rect.min + share * rect.Size(), 0)));
        }
    return ink;
}

bool IsDrawn(std::string_view name)
{
    bool drawn = false;
    VisitVisible([&](Widget& widget, const Rect&) { drawn |= widget.Name() == name; });
    return drawn;
}

// Climbs from the widget instead of walking down from the canvases, so it judges one given widget,
// not a name. Alphas of 0.3 and 0.2 make 0.06 and still show. Masks play no part here.
bool Shows(Widget& widget)
{
    float alpha = 1;
    for (Widget* link = &widget; link;)
    {
        alpha *= link->Alpha();
        const Ref<Object> parent = link->Parent();
        // The climb ends at the first parent that is not a widget.
        link = parent ? parent->AsWidget() : nullptr;
    }
    return widget.IsActiveInHierarchy() && alpha >= 0.05f &&
           !widget.WorldRect().Intersection({Vec2(0), Display::Size()}).IsEmpty();
}

std::vector<Rect> DrawnRects(std::string_view name)
{
    std::vector<Rect> rects;
    VisitVisible([&](Widget& widget, const Rect& shown) {
        if (widget.Name() == name)
            rects.push_back(shown);
    });
    return rects;
}

int CheckNameLabels(std::string_view name, std::vector<std::string>& faults, std::size_t keptLetters)
{
    static const std::string ellipsis = "\u2026";
    // Both sides are put in capitals, so a label may show the name in any case.
    const std::string wanted = Strings::Upper(name);
    int labels = 0;
    VisitVisible([&](Widget& widget, const Rect&) {
        auto* label = dynamic_cast<Text*>(&widget);
        if (!label || label->IsIcon())
            return;
        const TextLayout& set = label->Typeset();
        std::string shown = Strings::Upper(set.PlainText());
        const bool cut = shown.ends_with(ellipsis);
        // The ellipsis takes several bytes in the string, so its full size is cut off, not one
        // character.
        if (cut)
            shown.resize(shown.size() - ellipsis.size());
        // For WINDMILL, "WIND…" counts as the name cut short, but "WINDMILL…" does not, as nothing
        // is missing from it. A lone ellipsis leaves an empty string and is ignored. A label that
        // fails here is some other text, not a fault.
        if (shown.empty() || !(cut ? wanted.starts_with(shown) && shown.size() < wanted.size() : shown == wanted))
            return;
        ++labels;
        const std::string where = fmt::format("\"{}\" in {}", set.PlainText(), widget.Name());
        // What a player sees: the size as drawn, after any scaling of the widget and its parents.
        const float drawn = set.FontSize() * glm::length(Vec2(widget.WorldMatrix()[1]));
        if (drawn < readingSize - 0.5f)
            faults.push_back(fmt::format("{} is drawn at {:.1f}", where, drawn));
        if (set.Overflows())
            faults.push_back(where + " runs out of its box");
        // Applies to cut labels only, so a short name shown whole passes.
        if (cut && Strings::Length(shown) < keptLetters)
            faults.push_back(where + " keeps too little of the name");
        // Nor does it run into the level, the flag, a badge or whatever else stands on the same panel.
        for (const std::string& overlap : FindOverlaps(PanelOf(widget)))
            if (overlap.find(PathOf(widget)) != std::string::npos)
                faults.push_back(fmt::format("{}: {}", where, overlap));
    });
    return labels;
}

std::vector<std::string> NameFaults(std::initializer_list<std::string_view> names)
{
    std::vector<std::string> faults;
    // Each name is checked with the default number of kept letters. A name with no label has
    // nothing to measure, so its absence becomes the fault.
    for (const std::string_view name : names)
        if (CheckNameLabels(name, faults) == 0)
            faults.push_back(fmt::format("no label shows \"{}\"", name));
    return faults;
}

std::string WidestName(std::size_t letters)
{
    std::string name(letters, 'W');
    // The blank counts as one of the letters: 5 gives "WW WW". At least 3 are needed for two
    // words.
    name[letters / 2] = ' ';
    return name;
}

// Goes depth first, a widget's own label before those of its children. It heeds only whether
// children are active, so faded or masked labels are included.
std::string TextOf(Widget& widget)
{
    std::string text = LabelOf(widget);
    for (Widget* child : widget.ActiveChildren())
        if (const std::string more = TextOf(*child); !more.empty())
            text += (text.empty() ? "" : " ") + more;
    return text;
}

std::vector<Target> ReachableTargets(const std::function<bool(Widget&)>& wanted)
{
    std::vector<Target> targets;
    VisitVisible([&](Widget& widget, const Rect& shown) {
        // `wanted` is asked only about widgets that listen for taps or drags.
        if (!(widget.FindPart<TapListener>() || widget.FindPart<DragListener>()) || !wanted(widget))
            return;
        // The stored centre is the point that a finger reaches, which may lie off the middle. A
        // scroll view gets no text, as it would join the labels of all that it holds.
        if (const auto point = FindOpening(widget, shown))
            targets.push_back(
                {widget.Name(), widget.FindPart<ScrollView>() ? "" : TextOf(widget), *point, shown.Size()});
    });
    return targets;
}

std::vector<std::string> FindOverlaps(Widget& root)
{
    constexpr float tolerance = 1;
    constexpr float hiding = 0.5f;
    std::vector<Drawn> drawn;
    VisitVisible(root, {Vec2(0), Display::Size()}, 1, [&](Widget& widget, const Rect& shown) {
        // A widget with a picture or letters is recorded as that, even if it also has a fill. The
        // root is left out of the faces because everything here stands on it.
        if (auto part = DrawnPart(widget, shown))
            drawn.push_back(*part);
        else if (&widget != &root && widget.Shape().fill.a * widget.Alpha() >= hiding)
            drawn.push_back({.widget = &widget, .place = shown, .face = true});
    });
    const auto describe = [](const Drawn& part) {
        const std::string label = LabelOf(*part.widget);
        return PathOf(*part.widget) + (label.empty() ? "" : " \"" + label + "\"");
    };
    std::vector<std::string> overlaps;
    const Rect room = root.WorldRect().Grown(tolerance);
    for (auto one = drawn.begin(); one != drawn.end(); ++one)
    {
        // Only letters start a comparison, which is why pictures over pictures are never reported.
        if (!one->letters)
            continue;
        if (!room.Contains(one->place.min) || !room.Contains(one->place.max))
            overlaps.push_back(describe(*one) + " runs out of " + PathOf(root));
        for (const Drawn& other : drawn)
        {
            // A face painted after the letters lies over them, unless it is what they stand on.
            if (other.face)
            {
                // The parts lie in one vector in drawing order, so a higher address means drawn
                // later. Ink from x 10 to 50 shrinks to 11 to 49, so a face ending at 10.5 merely
                // touches it.
                if (&other > &*one && !IsBelow(*one->widget, *other.widget) &&
                    !one->place.Grown(-tolerance).Intersection(other.place).IsEmpty())
                    overlaps.push_back(describe(*one) + " lies under " + describe(other));
                continue;
            }
            // Letters set wholly on a picture or a bar, as a figure in a ring, are meant to be there.
            const bool laidOn = !other.letters && other.place.Grown(tolerance).Contains(one->place.min) &&
                                other.place.Grown(tolerance).Contains(one->place.max);
            // Two labels are compared only when the other comes later, so a pair is reported once.
            // Pictures and bars start no comparison of their own, so they are checked whichever
            // was drawn first.
            if (&other != &*one && (!other.letters || &other > &*one) && !laidOn &&
                !one->place.Grown(-tolerance).Intersection(other.place).IsEmpty())
                overlaps.push_back(describe(*one) + " runs into " + describe(other));
        }
    }
    return overlaps;
}

std::vector<std::string> FindEmptyPanelRoom(float most)
{
    constexpr float opaque = 0.3f;
    const Rect screen{Vec2(0), Display::Size()};
    const auto painted = [](Widget& widget) {
        const ShapePaint& shape = widget.Shape();
        return shape.fill.a > 0 || shape.fillBottom || shape.lineWidth > 0;
    };
    std::vector<std::string> faults;
    VisitVisible([&](Widget& panel, const Rect& shown) {
        const Rect covered = shown.Intersection(screen);
        // A panel no taller than `most` cannot hold a taller gap, so it is skipped early.
        if (panel.Shape().fill.a * panel.Alpha() < opaque || covered.Height() <= most ||
            covered.Width() * covered.Height() >= 0.9f * screen.Width() * screen.Height())
            return;
        // The heights at which something inside it is drawn.
        std::vector<std::pair<float, float>> filled;
        VisitVisible(panel, covered, 1, [&](Widget& widget, const Rect& part) {
            // The panel's own face would fill its whole height and hide every gap.
            if (&widget == &panel)
                return;
            std::optional<Rect> place;
            if (auto drawn = DrawnPart(widget, part))
                place = drawn->place.Intersection(covered);
            else if (painted(widget))
                place = part;
            if (place && !place->IsEmpty())
                filled.emplace_back(place->min.y, place->max.y);
        });
        // Sorted by lower edge, the stretches can be swept once from the bottom. With a panel from
        // 0 to 300 and stretches 20 to 60, 50 to 90 and 200 to 260, the gaps are 20, 110 and 40,
        // so the widest is 110, from 90 up.
        std::ranges::sort(filled);
        float reached = covered.min.y;
        float widest = 0;
        float from = reached;
        for (const auto& [bottom, top] : filled)
        {
            if (bottom - reached > widest)
                std::tie(widest, from) = std::pair(bottom - reached, reached);
            // A low shape may lie within a taller one: after 0 to 200, a stretch of 20 to 50 must
            // not pull the mark back down.
            reached = std::max(reached, top);
        }
        // Counts the room above the topmost thing. When nothing is drawn inside, this is the
        // panel's full height.
        if (covered.max.y - reached > widest)
            std::tie(widest, from) = std::pair(covered.max.y - reached, reached);
        if (widest > most)
            faults.push_back(fmt::format("{} holds nothing over {:.0f} of its {:.0f} units, from {:.0f} up",
                                         PathOf(panel), widest, covered.Height(), from));
    });
    return faults;
}

// Adds to the list without clearing it, a parent's fault before those of its children. Widgets
// that are active but faded or off the screen are asked too.
void CollectFaults(Widget& widget, std::vector<std::string>& faults)
{
    if (const std::string fault = widget.FindFault(); !fault.empty())
        faults.push_back(PathOf(widget) + ": " + fault);
    for (Widget* child : widget.ActiveChildren())
        CollectFaults(*child, faults);
}
}
