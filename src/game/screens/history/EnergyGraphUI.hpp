#pragma once

#include "engine/Api.hpp"
#include "records/MatchHistoryData.hpp"

namespace Ferrowind
{
/// Two lines that climb with the energy that each side has spent, and a cursor on one round.
class EnergyGraphUI : public Component
{
public:
    /// Call it once, with as many rounds for one side as for the other.
    void Draw(const MatchHistoryData& fight);

    /// Moves the cursor to a round, counted from 0, and labels both lines there.
    void UpdateTurnLine(int turn);

    void Describe(Fields& fields) override;

private:
    /// Gives what the side had spent by the end of each round.
    std::vector<float> DrawLine(const std::vector<MatchHistoryRoundInfo>& rounds, Color color);
    void DrawSegment(Vec2 from, Vec2 to, Color color);
    void DrawTurnLabels();
    Vec2 Point(int turn, float spent) const;

    Ref<Widget> lineContainer;
    Ref<Widget> turnTextFieldContainer;
    Ref<Widget> lineTurnObject;
    Ref<Text> playerPointText;
    Ref<Text> opponentPointText;
    Template uiCircle;
    Template lineObject;
    Template turnTextField;
    Color playerGraphicColor;
    Color opponentGraphicColor;

    int columns = 1;
    std::vector<float> playerSpent;
    std::vector<float> opponentSpent;
    std::vector<Ref<Text>> listGraphicTurnText;
};
}
