/*
 * Draws the energy graph of a fight and moves its cursor. Draw fixes the number of columns, then
 * makes the round labels and one line per side, and keeps the running totals of both.
 * UpdateTurnLine reads those totals to place the cursor and the two figures, so it depends on Draw
 * having run. Point turns a round and a total into a position for all of them.
 */
#include "game/screens/history/EnergyGraphUI.hpp"

#include "game/match/RuleManager.hpp"

namespace Ferrowind
{
namespace
{
/// The margin before the first round.
constexpr float spaceInit = 30;
constexpr Vec2 labelOffset{-10, 0};
constexpr float labelOverlap = 5;
}

DODU_COMPONENT(EnergyGraphUI);

void EnergyGraphUI::Describe(Fields& fields)
{
    DODU_BIND(fields, lineContainer, turnTextFieldContainer, lineTurnObject, playerPointText, opponentPointText,
              uiCircle, lineObject, turnTextField);
    DODU_SETTINGS(fields, playerGraphicColor, opponentGraphicColor);
}

void EnergyGraphUI::Draw(const MatchHistoryData& fight)
{
    // A fight shorter than maxRounds still gets that many columns, and a longer one gets more.
    // This is set first because Point divides by it.
    columns = std::max<int>(RuleManager::RulesData().gameRules->maxRounds, std::ssize(fight.pRoundInfo));
    DrawTurnLabels();
    playerSpent = DrawLine(fight.pRoundInfo, playerGraphicColor);
    opponentSpent = DrawLine(fight.oRoundInfo, opponentGraphicColor);
}

Vec2 EnergyGraphUI::Point(int turn, float spent) const
{
    const Vec2 area = lineContainer->Size();
    // The share of the starting energy, held within 0 and 1 so that a point stays inside the area.
    // With an area of 630 by 200, 3 columns and a starting energy of 100, turn 1 with 25 spent
    // lies at x = 30 + 200 = 230 and y = 50.
    const float share = std::clamp(spent / RuleManager::RulesData().gameRules->clash.startEnergy, 0.f, 1.f);
    return {spaceInit + (area.x - spaceInit) / columns * turn, area.y * share};
}

void EnergyGraphUI::DrawTurnLabels()
{
    for (int turn = 0; turn < columns; ++turn)
    {
        const Ref<Text> label = turnTextField.Instantiate<Text>(turnTextFieldContainer);
        label->SetText(std::to_string(turn + 1));
        label->SetX(Point(turn, 0).x);
        listGraphicTurnText.push_back(label);
    }
}

std::vector<float> EnergyGraphUI::DrawLine(const std::vector<MatchHistoryRoundInfo>& rounds, Color color)
{
    std::vector<float> spent;
    spent.reserve(rounds.size());
    // A running total: costs of 10, 5 and 20 give 10, 15 and 35.
    for (const MatchHistoryRoundInfo& round : rounds)
        spent.push_back(round.ec + (spent.empty() ? 0 : spent.back()));

    // Starts at 1 because a segment needs a point before it; a single round gets a marker but no
    // line.
    for (int turn = 1; turn < std::ssize(spent); ++turn)
        DrawSegment(Point(turn - 1, spent[turn - 1]), Point(turn, spent[turn]), color);
    for (int turn = 0; turn < std::ssize(spent); ++turn)
    {
        const Ref<Widget> marker = uiCircle.Instantiate<Widget>(lineContainer);
        marker->SetColor(color);
        marker->SetAnchoredPosition(Point(turn, spent[turn]));
    }
    return spent;
}

void EnergyGraphUI::DrawSegment(Vec2 from, Vec2 to, Color color)
{
    const Ref<Widget> segment = lineObject.Instantiate<Widget>(lineContainer);
    segment->SetColor(color);
    segment->SetAnchoredPosition(from);
    // The piece is placed at its start, stretched and then turned: from (30, 0) to (60, 30) it is
    // about 42.4 wide at 45 degrees.
    segment->SetWidth(glm::distance(from, to));
    segment->SetAngle(glm::degrees(std::atan2(to.y - from.y, to.x - from.x)));
}

void EnergyGraphUI::UpdateTurnLine(int turn)
{
    for (int index = 0; index < std::ssize(listGraphicTurnText); ++index)
        listGraphicTurnText[index]->SetColor(index == turn ? opponentGraphicColor : Color());
    lineTurnObject->SetX(Point(turn, 0).x);

    // The turn must be one that Draw was given, otherwise at() throws.
    const float own = playerSpent.at(turn);
    const float other = opponentSpent.at(turn);
    playerPointText->SetText(fmt::format("{:.0f}", own));
    opponentPointText->SetText(fmt::format("{:.0f}", other));

    // Labels that would cover each other are stacked on the lower line.
    Vec2 ownPlace = Point(turn, own);
    Vec2 otherPlace = Point(turn, other);
    const float height = playerPointText->Height();
    if (std::abs(ownPlace.y - otherPlace.y) < height)
    {
        ownPlace = otherPlace = Point(turn, std::min(own, other));
        (own < other ? ownPlace : otherPlace).y += height - labelOverlap;
    }
    playerPointText->SetAnchoredPosition(ownPlace + labelOffset);
    opponentPointText->SetAnchoredPosition(otherPlace + labelOffset);
}
}
