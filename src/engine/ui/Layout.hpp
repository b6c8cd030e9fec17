#pragma once

#include "engine/content/Fields.hpp"

#include <span>

namespace Ferrowind
{
class Widget;

/// How a widget places its children, apart from those that float.
struct Layout
{
    enum class Kind
    {
        Anchors, ///< Each child places itself.
        Row,
        Column,
        Grid
    };

    /// Across the direction of a row or column; the start is the left or the top.
    enum class Align
    {
        Start,
        Center,
        End,
        Stretch
    };

    /// Along that direction.
    enum class Justify
    {
        Start,
        Center,
        End,
        Between
    };

    using Items = std::span<const Widget* const>;

    void Describe(Fields& fields);

    /// The room that the items want, without the padding.
    float NaturalWidth(Items items) const;
    float HeightFor(Items items, float width) const;

    /// One rectangle for each item, inside `area`.
    std::vector<Rect> Place(Items items, const Rect& area) const;

    Kind kind = Kind::Anchors;
    Insets padding;
    float gap = 0;
    std::optional<Align> align; ///< Unless set, a column stretches its items and a row centres them.
    Justify justify = Justify::Start;
    Vec2 cell{100};
    int columns = 0; ///< 0 makes as many as fit.

private:
    Align AlignmentOf(const Widget& item) const;
    float Gaps(std::size_t count) const;
    int ColumnsIn(float width) const;
    float WidthInColumn(const Widget& item, float width) const;
    std::vector<float> WidthsInRow(Items items, float width) const;
    std::vector<float> HeightsInColumn(Items items, Vec2 size) const;
    std::vector<float> Offsets(const std::vector<float>& lengths, float room) const;
    std::vector<Rect> PlaceInRow(Items items, const Rect& area) const;
    std::vector<Rect> PlaceInColumn(Items items, const Rect& area) const;
    std::vector<Rect> PlaceInGrid(std::size_t count, const Rect& area) const;
};

/// How a widget takes part in its parent's layout.
struct LayoutItem
{
    void Describe(Fields& fields);

    float grow = 0;        ///< Its share of the room that the items without a share leave.
    bool hug = false;      ///< It stays no taller than its content, so that a short list ends where it does.
    bool floating = false; ///< Placed by its anchors, as if its parent had no layout.
    std::optional<Layout::Align> align;
    Vec2 minSize{0};
    Vec2 maxSize{1e9f};
};
}
