#pragma once

#include "engine/Api.hpp"
#include "records/AvatarData.hpp"
#include "records/Enums.hpp"

namespace Ferrowind
{
/// Draws a triangle whose corners (top, bottom left, bottom right) lie a share of the way from its middle to its
/// widget's edge. It belongs on a `<Triangles>`.
class SKPTriangleUI : public Component
{
public:
    Vec3 Corners() const { return corners; }

    /// Eases the corners there within about a second.
    void MoveCorners(Vec3 target);

    void Describe(Fields& fields) override;

private:
    void OnStart() override { Draw(); }
    Routine MoveCornersCR(Vec3 target);
    void Draw() const;

    Vec3 corners{1};
    bool fill = true;
    float lineThikness = 2;
    Color lineColor1;
    Color cornerColor1;
    Color cornerColor2;
    Color cornerColor3;
    RoutineHandle move;
};

/// Shows how strong an avatar's strength, flexibility and technique cards are, against an avatar with the highest
/// attributes. One triangle keeps what was shown first, and the other follows the changes.
class SKPTriangleHolderUI : public Component
{
public:
    enum class Action
    {
        None,
        Add,
        Remove
    };

    /// `action` and `attribute` tell which point was just handed out or taken back; `points` counts only the first
    /// time. The result ends when the figures have stopped counting.
    Tween Setup(int points, const AvatarPtr& currentAvatar, AttributeRequirement attribute, Action action);
    Tween Show(const AvatarPtr& avatar) { return Setup(0, avatar, AttributeRequirement::Resistance, Action::None); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    float Emphasis() const;
    void ShowFigures(Vec4 values);

    Ref<SKPTriangleUI> skpTriangleNewUI;
    Ref<SKPTriangleUI> skpTriangleOldUI;
    Ref<Text> strengthText;
    Ref<Text> flexibilityText;
    Ref<Text> techniqueText;
    Ref<Text> fatigueText;
    bool showInfo = true;
    bool showFatigue = false;

    Vec3 counts{0};  ///< The points planned for each corner.
    Vec4 figures{0}; ///< As shown: the three builds, and the fatigue.
    Tween counting;
    int points = 0;
    bool start = false;
};
}
