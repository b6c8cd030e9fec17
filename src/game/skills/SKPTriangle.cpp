/*
 * Turns an avatar's attributes into a triangle and a set of counting figures. The holder works out
 * the builds of three reference cards, and divides them by those of an avatar with the highest
 * attributes to get the corners. Each `Setup` sends the new triangle there, and the first one
 * sends the old triangle too. The triangle eases its corners frame by frame and redraws itself,
 * while the holder counts its figures from what is shown to the new values.
 */
#include "game/skills/SKPTriangle.hpp"

#include "base/Numbers.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/util/AnimationUtil.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "records/rules/ClashFormulas.hpp"

namespace Ferrowind
{
namespace
{
constexpr float VARIATION = 0.05f;
constexpr float MIN_VARIATION = 0.9f;
constexpr float fadeSeconds = 0.25f;
constexpr float countSeconds = 0.5f;

/// The build of a plain card that leans on one attribute.
float ReferenceBuild(int CardAttributeData::* weight, const AvatarPtr& avatar)
{
    // One weight is 4 and the others are 1. The same card serves the player's avatar and the
    // strongest one, so that the quotient of the two compares the avatars and not the cards.
    CardAttributeData attributes{.ca = 1, .fl = 1, .tc = 1, .sg = 1};
    attributes.*weight = 4;
    CardData card;
    card.content.lv = 1;
    card.content.at = std::make_shared<CardAttributeData>(attributes);
    return ClashUtil::CardAndBuild(card, avatar, avatar, false);
}

// The order strength, flexibility, technique is shared with `CornersMovedBy`, `ShowFigures` and
// the triangle's corners, so a change here must be made there too.
Vec3 Builds(const AvatarPtr& avatar)
{
    return {ReferenceBuild(&CardAttributeData::sg, avatar), ReferenceBuild(&CardAttributeData::fl, avatar),
            ReferenceBuild(&CardAttributeData::tc, avatar)};
}

// Works on a copy, because the avatar passed in may be the plan that the player is still changing.
AvatarPtr MaxAvatar(const AvatarData& avatar)
{
    const AvatarPtr copy = std::make_shared<AvatarData>(avatar);
    const int most = AvatarUtil::GetMaxAttribute(AvatarUtil::Constants::TopLevel);
    copy->content.at = {most, most, most, most, most};
    return copy;
}

// Flexibility gives (0, 1, 0) and resistance moves all three corners. Energy matches none and
// gives zeros, so it adds no emphasis.
Vec3 CornersMovedBy(AttributeRequirement attribute)
{
    using enum AttributeRequirement;
    if (attribute == Resistance)
        return Vec3(1);
    return Vec3(attribute == Strength, attribute == Flexibility, attribute == Technique);
}
}

DODU_COMPONENT(SKPTriangleUI);
DODU_COMPONENT(SKPTriangleHolderUI);

void SKPTriangleUI::Describe(Fields& fields)
{
    DODU_SETTINGS(fields, corners, lineThikness, lineColor1, cornerColor1, cornerColor2, cornerColor3);
    fields.Setting("filled", fill);
}

// The running move is stopped first, or two routines would both write the corners in each frame.
void SKPTriangleUI::MoveCorners(Vec3 target)
{
    move.Stop();
    move = StartTask(MoveCornersCR(target));
}

Routine SKPTriangleUI::MoveCornersCR(Vec3 target)
{
    // Mixing starts from the current corners, not from the first ones. With frames of 0.25
    // seconds, a corner on its way from 0 to 1 stands at 0.25, 0.625, 0.906 and 1. The last pass
    // has a share of 1, so the target is met exactly.
    for (float elapsed = 0; elapsed <= 1;)
    {
        co_await NextFrame();
        elapsed += Time::Delta();
        corners = glm::mix(corners, target, std::min(elapsed, 1.f));
        Draw();
    }
}

void SKPTriangleUI::Draw() const
{
    const Rect box = GetWidget().LocalRect();
    // The origin must be the middle of the box. In a box of 200 by 100, corners of (1, 0.5, 0)
    // give the points (0, 50), (-50, -25) and (0, 0).
    const std::array<Vec2, 3> points{corners.x * Vec2(0, box.max.y), corners.y * box.min,
                                     corners.z * Vec2(box.max.x, box.min.y)};
    std::vector<ColoredVertex> vertices;
    if (fill)
        vertices = {{points[0], cornerColor1}, {points[1], cornerColor2}, {points[2], cornerColor3}};

    for (std::size_t side = 0; side < points.size(); ++side)
    {
        const Vec2 from = points[side];
        const Vec2 to = points[(side + 1) % points.size()];
        // Two corners at 0 share a point, and a side without length has no direction to normalize.
        if (from == to)
            continue;
        // Both vectors are half a line thick. A side from (0, 0) to (10, 0) with a thickness of 2
        // has `across` (0, 1), and its two triangles cover the strip from y = -1 to y = 1.
        const Vec2 along = glm::normalize(to - from) * lineThikness / 2.f;
        const Vec2 across(-along.y, along.x);
        for (const Vec2 point : {from - across, from + across, to + across, from - across, to + across, to - across})
            vertices.push_back({point, lineColor1});
    }
    GetComponent<Triangles>()->SetCorners(std::move(vertices));
}

void SKPTriangleHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, skpTriangleNewUI, skpTriangleOldUI, strengthText, flexibilityText, techniqueText, fatigueText);
    DODU_SETTINGS(fields, showInfo, showFatigue);
}

void SKPTriangleHolderUI::OnCreate()
{
    // Stays invisible until the first `Setup` has values to show, which then fades it in.
    GetWidget().SetAlpha(0);
    for (const Ref<Text>& figure : {strengthText, flexibilityText, techniqueText})
        figure->Parent()->SetActive(showInfo);
    fatigueText->Parent()->SetActive(showFatigue);
}

Tween SKPTriangleHolderUI::Setup(int freePoints, const AvatarPtr& currentAvatar, AttributeRequirement attribute,
                                 Action action)
{
    const bool first = !std::exchange(start, true);
    const Vec3 builds = Builds(currentAvatar);
    const float fatigue =
        ClashUtil::ConsumedEnergyBase(RuleManager::RulesData().gameRules->clash, currentAvatar->content.at.en);
    // The free points are kept from the first call, so that the emphasis does not change while
    // they are spent. Fatigue starts at its value, whereas the three builds count up from 0.
    if (first)
    {
        points = freePoints;
        figures.w = fatigue;
        Tween::Fade(GetWidget(), 1, fadeSeconds);
    }
    // A running sum, so that taking a point back undoes its emphasis: adding strength and
    // resistance gives (2, 1, 1), and removing strength leaves (1, 1, 1).
    if (action != Action::None)
        counts += CornersMovedBy(attribute) * (action == Action::Add ? 1.f : -1.f);

    // No corner reaches past the outline of the most that can be had, however much it is stressed.
    const Vec3 target =
        glm::min(Vec3(1), builds / Builds(MaxAvatar(*currentAvatar)) * glm::max(Vec3(1), 1.f + Emphasis() * counts));
    skpTriangleNewUI->MoveCorners(target);
    if (first)
        skpTriangleOldUI->MoveCorners(target);

    // The old count is stopped before the new one starts from the figures as they stand, so a
    // quick second change goes on without a jump.
    counting.Kill();
    counting = AnimationUtil::LerpBetweenValues(
        this, 0, 1, countSeconds,
        [this, from = figures, to = Vec4(builds, fatigue)](float share) { ShowFigures(glm::mix(from, to, share)); });
    return counting;
}

// One or two points would hardly show, so their effect on a corner is exaggerated.
float SKPTriangleHolderUI::Emphasis() const
{
    // Also keeps the division below from meeting 0 points, which is what `Show` passes.
    if (points < 1 || points > 10)
        return 0;
    // The scale grows by a step for each two points, the last one counting alone.
    // NOLINTNEXTLINE(bugprone-integer-division)
    const float scale = MIN_VARIATION + VARIATION * static_cast<float>((points + 1) / 2);
    // One free point gives about 0.26, and two give about 0.13 each, so spending them all on one
    // corner stretches it by some 26 percent either way. With 3 or 4 the scale is about 1 and
    // nothing is added. From 5 on the result is negative, and the lower bound of 1 in `Setup`
    // cancels it for planned points.
    return std::abs(1 - 1 / scale) / static_cast<float>(points) * (1 - scale) * 100;
}

void SKPTriangleHolderUI::ShowFigures(Vec4 values)
{
    figures = values;
    strengthText->SetText(CardUtil::GetBase1000CardBuild(values.x));
    flexibilityText->SetText(CardUtil::GetBase1000CardBuild(values.y));
    techniqueText->SetText(CardUtil::GetBase1000CardBuild(values.z));
    fatigueText->SetText(std::to_string(Numbers::Round(values.w)));
}
}
