#pragma once

#include "engine/ui/Graphics.hpp"
#include "engine/ui/Widget.hpp"

// What a player sees and can reach on the screen.

namespace Ferrowind::Testing
{
/// Something that a finger could hit now, and a place at which it does, in canvas units.
struct Target
{
    std::string name;
    std::string text;
    Vec2 centre{0};
    Vec2 size{0};
};

/// The strings that are drawn, back to front.
std::vector<std::string> VisibleTexts();

/// The strings and icons that are drawn, back to front, each with the rectangle of its ink as far as it shows; none
/// that lies under a backdrop over the whole screen.
std::vector<std::pair<std::string, Rect>> DrawnLabels();

/// What the player reads on the panel round a place: the letters, icons, pictures and bars drawn inside the smallest
/// face that is painted round all of it, short of the whole screen, but for `skip` and what lies on it. Empty when no
/// panel lies round it.
std::vector<std::pair<std::string, Rect>> FiguresOfPanelAround(const Rect& place, const Widget& skip);

/// Points on the canvas, a few units apart, where a picture's own pixels are more than half opaque.
std::vector<Vec2> InkOf(const Image& picture);

/// Whether a widget of that name shows on the screen now: neither switched off, faded out nor out of sight.
bool IsDrawn(std::string_view name);

/// Whether a player sees any of this widget now: switched on, not faded out with its parents, and on the screen.
bool Shows(Widget& widget);

/// Where each widget of that name shows on the screen now, as far as it shows.
std::vector<Rect> DrawnRects(std::string_view name);

/// The labels on and below a widget, joined by blanks.
std::string TextOf(Widget& widget);

/// Back to front. What is covered, switched off or out of sight is left out.
std::vector<Target> ReachableTargets(const std::function<bool(Widget&)>& wanted);

/// Where drawn things below `root` run into each other: a label's letters into another label's letters, a picture or a
/// bar, or out of `root`. Pictures may lie over pictures, as a photograph over its placeholder, and letters wholly on
/// one.
std::vector<std::string> FindOverlaps(Widget& root);

/// The game's reading size in canvas units: no name is drawn smaller, wherever it stands.
inline constexpr float readingSize = 26;

/// The reading size on the face of a card, where room is tight.
inline constexpr float cardFaceSize = 22;

/// How many labels show this name now, in any case, whole or cut short; and into `faults` why one of them cannot be
/// read: drawn smaller than `readingSize`, running out of its box or into what stands beside it, or cut to fewer than
/// `keptLetters` letters.
int CheckNameLabels(std::string_view name, std::vector<std::string>& faults, std::size_t keptLetters = 10);

/// Why these names cannot be read on the screen now, as `CheckNameLabels` finds it, and which of them shows nowhere.
std::vector<std::string> NameFaults(std::initializer_list<std::string_view> names);

/// A name of `letters` letters that takes as much room as any can: capital Ws, in two words, so that a label may
/// break it into two lines.
std::string WidestName(std::size_t letters);

/// Where a panel on the screen holds a stretch taller than `most` canvas units, across its whole width, in which
/// nothing is drawn: no letters, picture, bar or painted shape of what lies inside it. A backdrop over the whole screen
/// is not a panel.
std::vector<std::string> FindEmptyPanelRoom(float most);

/// Adds the faults of a widget and of the active widgets below it.
void CollectFaults(Widget& widget, std::vector<std::string>& faults);
}
