#pragma once

#include "engine/Api.hpp"
#include "records/RankData.hpp"

namespace Ferrowind
{
/// A ring that shows how an avatar's fights are shared between wins, defeats and draws, with a line for each.
class Chart0UI : public Component
{
public:
    /// Until the fights are known, the lines say so with a dash rather than with a zero.
    void Clear();

    /// Shows the fights of the board's current row; a board without one holds no fight of the avatar. Without a
    /// board it stays cleared.
    void Setup(const std::optional<RankData>& data);

    void Show(const RankStatisticsData& ends);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Clear(); }
    void Write(const std::optional<RankStatisticsData>& ends);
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
