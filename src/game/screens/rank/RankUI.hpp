#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/Season.hpp"

namespace Ferrowind
{
class RankListUI;
class TooltipPointingHandUI;

/// A button of the rank screen that is lit while its choice holds.
class RankFilterUI : public Component
{
public:
    void Selected(bool playAudio) const;
    void UnSelected() const { light->SetActive(false); }
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Widget> light;
    bool useEvents = true; ///< It goes out whenever a board is chosen.
};

/// The boards of this season and of the last: three leagues, and one for each belt.
class RankUI : public ProfileTemplate
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    /// From 1, as its page.
    void SelectLeague(int league);
    /// An index into `Boards::belts`.
    void SelectBelt(int belt);
    void GetRankCurrent() { SelectSeason(false); }
    void GetRankPrevious() { SelectSeason(true); }
    void SelectSeason(bool wantsPrevious);
    void InfoAction();
    void SetTeam();
    void CloseAction();

    void SetRank();
    Routine LoadRankCR();
    Routine ShowToolTip();
    Season ShownSeason() const;

    Ref<Text> titleText;
    Ref<Text> nextSeasonText;
    Ref<Widget> nextSeason;
    Ref<Widget> failureText;
    Ref<RankListUI> list;
    std::vector<Ref<RankFilterUI>> leagueFilters;
    std::vector<Ref<RankFilterUI>> beltFilters;
    std::vector<Ref<RankFilterUI>> dateFilterUI; ///< This season, and the last.
    Ref<RankFilterUI> soloTab;
    Ref<RankFilterUI> teamTab;
    Template tooltipTemplate;
    Ref<Widget> rankInfoBtn;
    Ref<TooltipPointingHandUI> handTooltip;

    bool previous = false;
    std::optional<std::string> selectedBelt;
    int page = 1;
    RoutineHandle request;
    RoutineHandle toolTip;
};
}
