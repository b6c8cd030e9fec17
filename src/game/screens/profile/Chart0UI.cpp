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
    growth.Kill();
    for (const Ref<Gauge>& ring : {winImage, defeatImage, drawImage})
        ring->SetValue(0);
    Write(0, 0, 0, 0);
}

void Chart0UI::Setup(const std::optional<RankData>& data)
{
    if (!data || !data->current)
        return;
    const RankStatisticsData& ends = data->current->statistics;
    SetCounts(
        ends.statisticSubmition + ends.statisticPoint + ends.statisticWinDisconnection + ends.statisticWinSurrender,
        ends.statisticDefeat + ends.statisticLoseDisconnection + ends.statisticLoseSurrender, ends.statisticDraw, 1);
}

void Chart0UI::SetCounts(int wins, int defeats, int draws, int decimals)
{
    Clear();
    const float total = wins + defeats + draws;
    if (total <= 0)
        return;
    Write(wins, defeats, draws, decimals);
    DrawChart(wins / total, defeats / total, draws / total);
}

void Chart0UI::Write(int wins, int defeats, int draws, int decimals)
{
    const int total = std::max(wins + defeats + draws, 1);
    const auto line = [&](TextToken title, int count) {
        return fmt::format("{}{} ({:.{}f}%)", title(), count, 100.0 * count / total, decimals);
    };
    winText->SetText(line(Texts::profile::win_token, wins));
    defeatText->SetText(line(Texts::profile::defeat_token, defeats));
    drawText->SetText(line(Texts::profile::draw_token, draws));
}

void Chart0UI::DrawChart(float winShare, float defeatShare, float drawShare)
{
    const auto fill = [=, this](float grown) {
        winImage->SetValue(grown * winShare);
        defeatImage->SetValue(grown * (winShare + defeatShare));
        drawImage->SetValue(grown * (winShare + defeatShare + drawShare));
    };
    growth = Tween::Value(this, 0, 1, growSeconds, fill).SetEase(Ease::Linear);
}
}
