/*
 * Measures and places the items of a row, a column or a grid. NaturalWidth() and HeightFor() say
 * how much room the items want, and Place() returns one rectangle per item in the same order.
 * Measuring and placing share the same width calculations, since an item's height can depend on
 * the width it gets. Lengths along the main axis are settled first, then Offsets() spreads them by
 * `justify`, and alignment handles the other axis. Nothing is kept between calls.
 */
#include "engine/ui/Layout.hpp"

#include "engine/ui/Widget.hpp"

#include <algorithm>
#include <numeric>

namespace Ferrowind
{
namespace
{
float Sum(const std::vector<float>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.f);
}

/// How much of the spare room lies before an item.
float ShareBefore(Layout::Align align)
{
    // Stretch lands on 0.5 as well, so an item that cannot fill the room, such as one with a set
    // width, is centred.
    return align == Layout::Align::Start ? 0 : align == Layout::Align::End ? 1 : 0.5f;
}

Rect FromTopLeft(const Rect& area, Vec2 offset, Vec2 size)
{
    // Offsets run downwards while y grows upwards: in an area 100 high, an offset of 10 and a
    // height of 20 give 70 to 90.
    const Vec2 corner(area.min.x + offset.x, area.max.y - offset.y - size.y);
    return {corner, corner + size};
}

/// Gives the growing items, whose length is still 0, their shares of what is left of `room`. In a column, one that hugs
/// its content takes no more than `natural` holds for it, and what it leaves goes to the others.
void Grow(Layout::Items items, int axis, float room, std::vector<float>& lengths, const std::vector<float>& natural)
{
    std::vector<bool> growing(items.size());
    for (std::size_t index = 0; index < items.size(); ++index)
        growing[index] = items[index]->Item().grow > 0;
    // Fixed items have their lengths already, so this is what remains; items that are too long
    // leave 0, not a negative share.
    float spare = std::max(0.f, room - Sum(lengths));
    // Each capped item changes both the spare room and the shares, so the search starts over after
    // every one, and the lengths are handed out only in a pass that caps none. With 300 to share
    // equally and a hugging item of natural length 50, the first pass fixes it at 50 and the
    // second gives the other 250. Every pass but the last retires one item, so the loop ends.
    for (bool capped = true; capped;)
    {
        capped = false;
        float shares = 0;
        for (std::size_t index = 0; index < items.size(); ++index)
            shares += growing[index] ? items[index]->Item().grow : 0;
        for (std::size_t index = 0; index < items.size() && !capped; ++index)
            if (growing[index] && !natural.empty() && items[index]->Item().hug &&
                natural[index] < spare * items[index]->Item().grow / shares)
            {
                // It keeps its content's length, and the others share the rest once more.
                lengths[index] = items[index]->Limited(axis, natural[index]);
                spare = std::max(0.f, spare - lengths[index]);
                growing[index] = false;
                capped = true;
            }
        if (!capped)
            for (std::size_t index = 0; index < items.size(); ++index)
                if (growing[index])
                    lengths[index] = items[index]->Limited(axis, spare * items[index]->Item().grow / shares);
    }
}

/// What a hugging item asks for: its content's length, or nothing at all when it holds nothing but its padding.
float Hugged(const Widget& item, int axis, float natural)
{
    const float padding = item.GetLayout().padding.Total()[axis];
    return natural - padding <= 0.5f ? 0 : natural;
}

void ReadAlign(Fields& fields, std::string_view name, std::optional<Layout::Align>& align)
{
    // An alignment that is not given stays empty, which lets AlignmentOf() fall back.
    if (Layout::Align value{}; fields.Choice(name, value, {"start", "center", "end", "stretch"}))
        align = value;
}
}

void Layout::Describe(Fields& fields)
{
    fields.Choice("layout", kind, {"anchors", "row", "column", "grid"});
    fields.Setting("padding", padding);
    // Padding counts for every kind, so it is read before this exit; the rest means nothing to
    // anchors.
    if (kind == Kind::Anchors)
        return;
    DODU_SETTINGS(fields, gap, cell, columns);
    ReadAlign(fields, "align", align);
    fields.Choice("justify", justify, {"start", "center", "end", "between"});
}

void LayoutItem::Describe(Fields& fields)
{
    DODU_SETTINGS(fields, grow, hug, floating);
    ReadAlign(fields, "alignSelf", align);
    fields.Setting("minWidth", minSize.x);
    fields.Setting("minHeight", minSize.y);
    fields.Setting("maxWidth", maxSize.x);
    fields.Setting("maxHeight", maxSize.y);
}

Layout::Align Layout::AlignmentOf(const Widget& item) const
{
    // The item's own choice comes first, then the layout's, then the default: stretched in a
    // column, centred elsewhere.
    return item.Item().align.value_or(align.value_or(kind == Kind::Column ? Align::Stretch : Align::Center));
}

float Layout::Gaps(std::size_t count) const
{
    // The test also keeps `count - 1` from wrapping around for an empty layout.
    return count > 1 ? gap * static_cast<float>(count - 1) : 0;
}

int Layout::ColumnsIn(float width) const
{
    // A row of n cells has one gap fewer than cells, hence the extra gap on the width: 320 with
    // cells of 100 and a gap of 10 gives 330 / 110 = 3. The 0.01 keeps an exact fit from losing a
    // column to float rounding.
    return columns > 0 ? columns : std::max(1, static_cast<int>((width + gap + 0.01f) / (cell.x + gap)));
}

float Layout::NaturalWidth(Items items) const
{
    if (kind == Kind::Grid)
    {
        // Without a set number of columns, a grid asks for the width of all its items in one row.
        const std::size_t count = columns > 0 ? columns : items.size();
        return cell.x * static_cast<float>(count) + Gaps(count);
    }
    float width = 0;
    for (const Widget* item : items)
        width = kind == Kind::Row ? width + item->PreferredWidth() : std::max(width, item->PreferredWidth());
    return kind == Kind::Row ? width + Gaps(items.size()) : width;
}

float Layout::HeightFor(Items items, float width) const
{
    float height = 0;
    if (kind == Kind::Grid)
    {
        // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows, and no items make none.
        const std::size_t rows = (items.size() + ColumnsIn(width) - 1) / ColumnsIn(width);
        return cell.y * static_cast<float>(rows) + Gaps(rows);
    }
    if (kind == Kind::Row)
    {
        const std::vector<float> widths = WidthsInRow(items, width);
        for (std::size_t index = 0; index < items.size(); ++index)
            height = std::max(height, items[index]->PreferredHeight(widths[index]));
        return height;
    }
    for (const Widget* item : items)
        height += item->PreferredHeight(WidthInColumn(*item, width));
    return height + Gaps(items.size());
}

float Layout::WidthInColumn(const Widget& item, float width) const
{
    // A set width is kept even if the column is narrower.
    if (!item.FitsContent().x)
        return item.PreferredWidth();
    return item.Limited(0, AlignmentOf(item) == Align::Stretch ? width : std::min(width, item.PreferredWidth()));
}

// Growing items enter with 0 and get only what the others leave. Say the room is 300 for a rigid
// item of 100 and two shrinkable ones of 200 and 100: the excess of 100 over a yielding 300 scales
// those two by 2/3, to about 133 and 67, before any limits. Images report that they cannot shrink
// and keep their width.
std::vector<float> Layout::WidthsInRow(Items items, float width) const
{
    const float room = width - Gaps(items.size());
    std::vector<float> widths;
    float yielding = 0;
    for (const Widget* item : items)
    {
        widths.push_back(item->Item().grow > 0 ? 0 : item->PreferredWidth());
        yielding += item->CanShrink() ? widths.back() : 0;
    }

    // When the row is too long, whatever has no set width gives way in proportion.
    if (const float excess = Sum(widths) - room; excess > 0 && yielding > 0)
        for (std::size_t index = 0; index < items.size(); ++index)
            if (items[index]->CanShrink())
                widths[index] = items[index]->Limited(0, widths[index] * (1 - excess / yielding));
    Grow(items, 0, room, widths, {});
    return widths;
}

std::vector<float> Layout::HeightsInColumn(Items items, Vec2 size) const
{
    std::vector<float> heights;
    std::vector<float> natural;
    for (const Widget* item : items)
    {
        // A growing item that does not hug is not measured; its natural height of 0 is never used,
        // because Grow() checks `hug` first.
        const bool measured = item->Item().grow <= 0 || item->Item().hug;
        const float height = measured ? item->PreferredHeight(WidthInColumn(*item, size.x)) : 0;
        natural.push_back(item->Item().hug ? Hugged(*item, 1, height) : height);
        heights.push_back(item->Item().grow > 0 ? 0 : natural.back());
    }
    Grow(items, 1, size.y - Gaps(items.size()), heights, natural);
    return heights;
}

std::vector<float> Layout::Offsets(const std::vector<float>& lengths, float room) const
{
    // Negative when the items are too long. Centred items then stick out equally on both sides,
    // and those justified to the end stick out at the start.
    const float spare = room - Sum(lengths) - Gaps(lengths.size());
    const bool spread = justify == Justify::Between && lengths.size() > 1;
    // Two items of 50 in a room of 200 with a gap of 10 leave 90 spare. They start at 0 and 60,
    // centred at 45 and 105, at the end at 90 and 150, and with Between at 0 and 150. A lone item
    // under Between stays at the start, which also avoids dividing by zero.
    const float step = gap + (spread ? std::max(0.f, spare) / static_cast<float>(lengths.size() - 1) : 0);
    float next = justify == Justify::Center ? spare / 2 : justify == Justify::End ? spare : 0;

    std::vector<float> offsets;
    offsets.reserve(lengths.size());
    for (const float length : lengths)
        offsets.push_back(std::exchange(next, next + length + step));
    return offsets;
}

std::vector<Rect> Layout::Place(Items items, const Rect& area) const
{
    if (kind == Kind::Grid)
        return PlaceInGrid(items.size(), area);
    return kind == Kind::Row ? PlaceInRow(items, area) : PlaceInColumn(items, area);
}

std::vector<Rect> Layout::PlaceInRow(Items items, const Rect& area) const
{
    const std::vector<float> widths = WidthsInRow(items, area.Width());
    const std::vector<float> offsets = Offsets(widths, area.Width());
    std::vector<Rect> places;
    for (std::size_t index = 0; index < items.size(); ++index)
    {
        const Widget& item = *items[index];
        // A set height is not stretched; the item keeps it and is centred by ShareBefore().
        const bool stretched = AlignmentOf(item) == Align::Stretch && item.FitsContent().y;
        float height = stretched ? item.Limited(1, area.Height()) : item.PreferredHeight(widths[index]);
        float share = ShareBefore(AlignmentOf(item));
        if (item.Item().hug)
        {
            // As high as its content up to the row's height, and from the top when it would have stretched.
            height = std::min(area.Height(), Hugged(item, 1, item.PreferredHeight(widths[index])));
            share = AlignmentOf(item) == Align::Stretch ? 0 : share;
        }
        const float top = (area.Height() - height) * share;
        places.push_back(FromTopLeft(area, {offsets[index], top}, {widths[index], height}));
    }
    return places;
}

std::vector<Rect> Layout::PlaceInColumn(Items items, const Rect& area) const
{
    // The heights are measured with the same widths that the loop below gives out, so wrapped
    // content fits its place.
    const std::vector<float> heights = HeightsInColumn(items, area.Size());
    const std::vector<float> offsets = Offsets(heights, area.Height());
    std::vector<Rect> places;
    for (std::size_t index = 0; index < items.size(); ++index)
    {
        const float width = WidthInColumn(*items[index], area.Width());
        const float left = (area.Width() - width) * ShareBefore(AlignmentOf(*items[index]));
        places.push_back(FromTopLeft(area, {left, offsets[index]}, {width, heights[index]}));
    }
    return places;
}

std::vector<Rect> Layout::PlaceInGrid(std::size_t count, const Rect& area) const
{
    // Two cells of 100 with a gap of 10 in a width of 540 have room for 5 per row, but centring
    // counts just the two and puts them at 165 and 275. With several rows, a short last row keeps
    // the columns of those above.
    const std::size_t perRow = ColumnsIn(area.Width());
    // A lone short row is justified by the cells it fills, so that a centred hand of cards sits in the middle.
    const std::size_t used = std::clamp<std::size_t>(count, 1, perRow);
    const std::vector<float> offsets = Offsets(std::vector(used, cell.x), area.Width());
    std::vector<Rect> places;
    for (std::size_t index = 0; index < count; ++index)
    {
        // With 3 per row, index 7 goes to row 2, column 1. Rows stay a plain `gap` apart, as
        // `justify` spreads only the columns.
        const std::size_t row = index / perRow;
        places.push_back(FromTopLeft(area, {offsets[index % perRow], static_cast<float>(row) * (cell.y + gap)}, cell));
    }
    return places;
}
}
