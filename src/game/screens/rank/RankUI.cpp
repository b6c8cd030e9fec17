/*
 * Drives the rank screen. A choice of league, belt or season changes the fields `page`,
 * `selectedBelt` and `previous`, and `SetRank` turns them into one request whose answer fills the
 * list. A league and a belt exclude each other, while the season stays as chosen when either
 * changes. The title and the countdown to the next season don't depend on that request and are
 * written anew on each update.
 */
#include "game/screens/rank/RankUI.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/rank/RankListUI.hpp"
#include "game/screens/rank/SeasonNotices.hpp"
#include "game/social/RankManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "texts/common.hpp"
#include "texts/rank.hpp"

namespace Ferrowind
{
namespace
{
// This is also how long `SetTeam` ignores further taps, since it starts nothing while the
// tooltip's routine runs.
constexpr float toolTipSeconds = 2;
}

DODU_COMPONENT(RankFilterUI);
DODU_COMPONENT(RankUI);

void RankFilterUI::Describe(Fields& fields)
{
    DODU_BIND(fields, light);
    DODU_SETTINGS(fields, useEvents);
}

void RankFilterUI::OnCreate()
{
    // With `useEvents` off, the light goes out only when `UnSelected` is called directly, as is
    // done for the season buttons and the two tabs.
    if (useEvents)
        EventUtil::Rank::OnBeltFilterSelected.Subscribe(this, [this] { UnSelected(); });
}

void RankFilterUI::Selected(bool playAudio) const
{
    light->SetActive(true);
    if (playAudio)
        PlayEffect(Sound::AvatarItens);
}

void RankUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, titleText, nextSeasonText, nextSeason, failureText, list, leagueFilters, beltFilters);
    DODU_BIND(fields, dateFilterUI, soloTab, teamTab, tooltipTemplate, rankInfoBtn);
    DODU_HANDLERS(fields, SelectLeague, SelectBelt, GetRankCurrent, GetRankPrevious, InfoAction, SetTeam, CloseAction);
}

void RankUI::OnStart()
{
    // These lights match the initial values of the fields: this season, page 1 and no belt. They
    // come on silently because the player has not tapped anything.
    soloTab->Selected(false);
    dateFilterUI.front()->Selected(false);
    leagueFilters.front()->Selected(false);
    SetRank();

    using TutorialUtil::TutorialFinished;
    if (!TutorialFinished(Tutorial::RankFinger) && TutorialFinished(Tutorial::ArsenalFinger) &&
        TutorialFinished(Tutorial::PVPUnlocked))
        handTooltip = TutorialUtil::CreatePointingHand(rankInfoBtn, PointFrom::Left); // below lie the columns
}

Season RankUI::ShownSeason() const
{
    // Goes by the server's clock, so a wrong clock on the device does not change which season is
    // shown.
    const Season running = Season::At(ServerManager::Instance()->ServerDateTime());
    return previous ? running.Previous() : running;
}

void RankUI::OnUpdate()
{
    const Season season = ShownSeason();
    titleText->SetText(fmt::format("{} - {} - S{}", Texts::rank::list_title_rank(), season.year, season.half));

    const RankManager& ranks = *RankManager::Instance();
    // All three must be known: a time left, a date and a name. The text below is written even
    // while its widget is hidden.
    nextSeason->SetActive(ranks.NextSeasonTime() > 0 && ranks.NextSeasonDate() > 0 && !ranks.NextSeasonName().empty());
    nextSeasonText->SetText(fmt::format("{} - {} - {}", ranks.NextSeasonName(), Texts::rank::starts_in_token(),
                                        SystemUtil::GetTimeDDHHMMSS(static_cast<double>(ranks.NextSeasonTime()))));
}

void RankUI::SelectLeague(int league)
{
    page = league;
    // Without a belt `LoadRankCR` asks for the season's board, where the page is the league.
    selectedBelt.reset();
    // The event puts out the lights of all subscribed filters, including the one just chosen, so
    // it has to come before `Selected`. In the other order the new light would go out again.
    EventUtil::Rank::OnBeltFilterSelected.Raise();
    // Leagues count from 1 and the vector from 0, so league 3 lights the button at index 2.
    leagueFilters.at(league - 1)->Selected(true);
    SetRank();
}

void RankUI::SelectBelt(int belt)
{
    // Without this, a belt chosen after league 3 would be asked for with page 3.
    page = 1;
    selectedBelt = Boards::belts.at(belt).name;
    EventUtil::Rank::OnBeltFilterSelected.Raise();
    beltFilters.at(belt)->Selected(true);
    SetRank();
}

void RankUI::SelectSeason(bool wantsPrevious)
{
    previous = wantsPrevious;
    // Index 0 is this season and 1 the last. With `previous` true, 0 goes out and 1 lights up; the
    // league or belt is left alone.
    dateFilterUI.at(previous ? 0 : 1)->UnSelected();
    dateFilterUI.at(previous ? 1 : 0)->Selected(true);
    SetRank();
}

// Only the answer to the latest choice is ever listed.
void RankUI::SetRank()
{
    // Emptied before the request, so the old rows don't stand under the newly lit filter while the
    // answer is awaited.
    list->ClearRank();
    failureText->SetActive(false);
    request.Stop();
    request = StartRoutine(LoadRankCR());
}

Routine RankUI::LoadRankCR()
{
    const BusyDialog busy;
    const std::string avatar = AvatarManager::Instance()->CurrentAvatar()->characterId;
    // The season is sent as the moment at which it starts, not as its year and half.
    const DateTime date = ShownSeason().Start();
    RankManager& ranks = *RankManager::Instance();
    const RankManager::Page board = co_await (selectedBelt ? ranks.GetBeltRank(avatar, date, *selectedBelt, page)
                                                           : ranks.GetSeasonRank(avatar, date, page));
    // An empty board is shown as it is, without a word.
    failureText->SetActive(!board);
    // A failed request gives an empty `RankData`, so `GenerateRank` runs either way. The picture
    // routines are started but not awaited, so this routine ends without waiting for them.
    for (const Ref<RankInfoUI>& row : list->GenerateRank(board.value_or(RankData())))
        row->StartRoutine(row->LoadPictureCR());
}

void RankUI::InfoAction()
{
    ShowModal<PopupRankResetModal>();
    // The hand exists only if `OnStart` found the tutorials in the right state, while the step
    // below is finished in either case.
    if (handTooltip)
        handTooltip->HideAction();
    Spawn(TutorialUtil::Finish(Tutorial::RankFinger));
}

void RankUI::SetTeam()
{
    // A second routine alongside the first would have its lights switched back when the first one
    // ends.
    if (!toolTip.IsRunning())
        toolTip = StartRoutine(ShowToolTip());
}

Routine RankUI::ShowToolTip()
{
    soloTab->UnSelected();
    teamTab->Selected(true);
    const Widget& tab = teamTab->GetWidget();
    const auto tooltip = tooltipTemplate.Instantiate<TooltipHorizontalLeftUI>(GetObject());
    // The tooltip is placed half the tab's width to the right of the tab's own position: a tab 200
    // wide at x = 300 gives x = 400.
    tooltip->Setup(Texts::common::coming_soon_token(), tab.CanvasPosition() + Vec2(tab.Width() / 2, 0));
    tooltip->ShowAction();

    co_await Seconds(toolTipSeconds);
    tooltip->HideAction();
    // Only the lights went over to the team tab; the list was not touched, so nothing has to be
    // loaded on the way back.
    teamTab->UnSelected();
    soloTab->Selected(false);
}

void RankUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}
}
