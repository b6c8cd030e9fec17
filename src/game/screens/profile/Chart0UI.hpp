#pragma once

#include "engine/Api.hpp"
#include "records/RankData.hpp"

namespace Ferrowind
{
/// A ring that shows how an avatar's fights are shared between wins, defeats and draws, with a line for each.
class Chart0UI : public Component
{
public:
    void Clear();

    /// Shows the fights of the board's current row, forfeits included. Without such a row it changes nothing.
    void Setup(const std::optional<RankData>& data);

    /// Without a single fight the chart is cleared. `decimals` are those of the percentages.
    void SetCounts(int wins, int defeats, int draws, int decimals);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Clear(); }
    void Write(int wins, int defeats, int draws, int decimals);
    void DrawChart(float winShare, float defeatShare, float drawShare);

    // Stacked, with the wins in front.
    Ref<Gauge> winImage;
    Ref<Gauge> defeatImage;
    Ref<Gauge> drawImage;
    Ref<Text> winText;
    Ref<Text> defeatText;
    Ref<Text> drawText;
    Tween growth;
};
}
