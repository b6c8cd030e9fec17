/*
 * Fills and fades the four tabs of an event's screen. Show fills a tab through its SetProperties
 * on the first call only, so an event passed to a later Show is ignored. Hide fades the tab out
 * and then deactivates it. The statistics and ranking tabs both go through RankingOf, which takes
 * the ranking from the point of view of the current avatar.
 */
#include "game/screens/events/EventPanels.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/screens/events/EventRewards.hpp"
#include "game/screens/events/EventSummaryUI.hpp"
#include "game/screens/profile/Chart0UI.hpp"
#include "game/screens/rank/RankListUI.hpp"
#include "texts/game_events.hpp"

#include <fmt/ranges.h>

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;

RankData RankingOf(const EventData& event)
{
    return ContentUtil::GetRankDataFromEventData(AvatarManager::Instance()->CurrentAvatar()->characterId, event);
}

std::string BonusList(const std::vector<std::string>& effects)
{
    // Wraps a sprite name in rich-text tags, so that the picture is drawn within the line of text.
    const auto sprite = [](std::string_view name) { return fmt::format("<size=70><sprite name=\"{}\"></size>", name); };
    std::vector<std::string> bonuses;
    for (const std::string& text : effects)
    {
        // A text that cannot be parsed becomes a default reward, so one bad entry does not stop
        // the list.
        const EventReward effect = EventReward::Parse(text).value_or(EventReward());
        // Sprite names are in lower case, hence Lower: type "Token" with value "5" gives "+5 " and
        // the sprite "token". XP is listed only for the values "2X" and "20%"; an effect that
        // matches no branch adds nothing.
        if (effect.type == "Token" || effect.type == "Check" || effect.type == "PDD")
            bonuses.push_back(fmt::format("+{} {}", effect.value, sprite(Strings::Lower(effect.type))));
        else if (effect.type == "XP" && effect.value == "2X")
            bonuses.push_back("+" + sprite("2xp"));
        // The picture of a share carries no number, so the share is written out.
        else if (effect.type == "XP" && effect.value == "20%")
            bonuses.push_back(fmt::format("+{} {}", effect.value, sprite("xp")));
    }
    // The bullet stands only between entries, so a single bonus has none.
    return fmt::format("{}", fmt::join(bonuses, "• "));
}

/// One at a time, to leave the connection to more urgent things.
Routine LoadPicturesCR(std::vector<Ref<RankInfoUI>> rows)
{
    // Each picture is awaited before the next begins. The vector is taken by value, so the
    // coroutine keeps its own references to the rows while it is suspended.
    for (const Ref<RankInfoUI>& row : rows)
        co_await row->LoadPictureCR();
}
}

DODU_COMPONENT(EventsInfoUI);
DODU_COMPONENT(EventsStatisticsUI);
DODU_COMPONENT(EventsRankUI);
DODU_COMPONENT(EventsRewardUI);

void EventPanelUI::Show(const EventPtr& event)
{
    SetActive(true);
    // The flag is set before SetProperties runs, and exchange returns its old value, so the tab is
    // filled exactly once.
    if (!std::exchange(filled, true))
        SetProperties(event);
    // SelectTab hides every tab just before it shows one, so a fade-out may be running here. It
    // has to be stopped, because its completion would deactivate the tab that is now wanted.
    Tween::Kill(GetWidget());
    Tween::Fade(GetWidget(), 1, fadeSeconds);
}

void EventPanelUI::Hide()
{
    Tween::Kill(GetWidget());
    // The widget is deactivated only when the fade is done; doing it at once would cut the fade
    // off.
    Tween::Fade(GetWidget(), 0, fadeSeconds).OnComplete(this, [this] { SetActive(false); });
}

void EventsInfoUI::Describe(Fields& fields)
{
    DODU_BIND(fields, stadiumNameText, rulesDescriptionText, bonus, bonusDescriptionText);
}

void EventsInfoUI::SetProperties(const EventPtr& event)
{
    stadiumNameText->SetText(EventText(event->event_arena));
    rulesDescriptionText->SetText(
        Texts::game_events::rules_description_token(event->event_players, event->event_fights));
    // The whole bonus block is hidden for an event without effects.
    bonus->SetActive(!event->effects.empty());
    bonusDescriptionText->SetText(Texts::game_events::bonus_info_token(BonusList(event->effects)));
}

void EventsStatisticsUI::Describe(Fields& fields)
{
    DODU_BIND(fields, leagueText, chart0UI, pointsText, ranksText, winSubmitionText, winPointsText, winDisconnectText);
    DODU_BIND(fields, loseDisconnectText, penaltiesText);
}

void EventsStatisticsUI::SetProperties(const EventPtr& event)
{
    const EventRankData* own = OwnRow(*event);
    // An avatar that has not entered gets a default row for the counters below, while its points
    // and rank show a dash, as it has neither.
    const EventRankData row = own ? *own : EventRankData();
    leagueText->SetText(Texts::game_events::league_token(EventText(event->event_name)));
    pointsText->SetText(own ? std::to_string(row.score) : "–");
    ranksText->SetText(own ? std::to_string(row.rank) : "–");
    winSubmitionText->SetText(std::to_string(row.submition));
    winPointsText->SetText(std::to_string(row.point));
    // Wins by surrender and by disconnection share one figure: 2 and 1 show as 3. Losses are added
    // up in the same way.
    winDisconnectText->SetText(std::to_string(row.winSurrender + row.winDisconnection));
    loseDisconnectText->SetText(std::to_string(row.loseSurrender + row.loseDisconnection));
    penaltiesText->SetText(std::to_string(row.penalties));
    chart0UI->Setup(RankingOf(*event));
}

void EventsRankUI::Describe(Fields& fields)
{
    DODU_BIND(fields, list, noDataText);
}

void EventsRankUI::SetProperties(const EventPtr& event)
{
    list->SetReturn(Screen::EventsDetailScreen, event);
    // The rows are kept because three steps need them: the fight limit, the empty notice and the
    // pictures.
    const std::vector<Ref<RankInfoUI>> rows = list->GenerateRank(RankingOf(*event));
    for (const Ref<RankInfoUI>& row : rows)
        row->ShowMatches(event->event_fights);
    noDataText->SetActive(rows.empty());
    // Started as a task of its own, so the list is usable before its pictures have arrived.
    StartTask(LoadPicturesCR(rows));
}

void EventsRewardUI::SetProperties(const EventPtr& event)
{
    // CreateAll adds cards without removing earlier ones, so this relies on the tab being filled
    // only once.
    EventsRewardCardUI::CreateAll(*event, contentHolder);
}
}
