/*
 * Draws the fight shares as three stacked gauges and writes a count and percentage for each.
 * Showing new figures first resets everything, then writes the lines and lets the gauges grow.
 */
#include "game/screens/profile/Chart0UI.hpp"

#include "texts/profile.hpp"

namespace Ferrowind
{
namespace
{
constexpr float growSeconds = 1;
}

DODU_COMPONENT(Chart0UI);

void Chart0UI::Describe(Fields& fields)
{
    DODU_BIND(fields, winImage, defeatImage, drawImage, winText, defeatText, drawText);
}

void Chart0UI::Clear()
{
    // Stopped before the gauges are emptied, or a running growth would fill them again.
    growth.Kill();
    for (const Ref<Gauge>& ring : {winImage, defeatImage, drawImage})
        ring->SetValue(0);
    Write(std::nullopt);
}

// Without a board nothing changes here, so the caller clears the chart beforehand.
void Chart0UI::Setup(const std::optional<RankData>& data)
{
    if (data)
        Show(data->current ? data->current->statistics : RankStatisticsData());
}

void Chart0UI::Show(const RankStatisticsData& ends)
{
    Clear();
    Write(ends);
    // Guards the divisions below: without fights the gauges stay empty.
    if (const auto total = static_cast<float>(ends.Fights()); total > 0)
        DrawChart(ends.Wins() / total, ends.Defeats() / total, ends.statisticDraw / total);
}

// Every screen writes a share with one decimal, as the experience bar does.
void Chart0UI::Write(const std::optional<RankStatisticsData>& ends)
{
    const int total = ends ? std::max(ends->Fights(), 1) : 1;
    const auto line = [&](TextToken title, int count) {
        if (!ends)
            return title() + "-";
        // Rounds down to one decimal: 2 of 3 gives 666.67, cut to 666, hence 66.6%.
        return fmt::format("{}{} ({:.1f}%)", title(), count, std::floor(1000.0 * count / total) / 10);
    };
    winText->SetText(line(Texts::profile::win_token, ends ? ends->Wins() : 0));
    defeatText->SetText(line(Texts::profile::defeat_token, ends ? ends->Defeats() : 0));
    drawText->SetText(line(Texts::profile::draw_token, ends ? ends->statisticDraw : 0));
}

void Chart0UI::DrawChart(float winShare, float defeatShare, float drawShare)
{
    // Each gauge includes the shares before it: 0.5, 0.3 and 0.2 end at 0.5, 0.8 and 1.0.
    const auto fill = [=, this](float grown) {
        winImage->SetValue(grown * winShare);
        defeatImage->SetValue(grown * (winShare + defeatShare));
        drawImage->SetValue(grown * (winShare + defeatShare + drawShare));
    };
    growth = Tween::Value(this, 0, 1, growSeconds, fill).SetEase(Ease::Linear);
}
}
