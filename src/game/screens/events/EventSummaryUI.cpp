/*
 * Shows an event in brief and provides the helpers for names, places and the avatar's own row that
 * the other event widgets share. SetProperties writes what stays fixed for one reading of the
 * event, and SetImage loads the picture separately. ShowTime has to be called again and again,
 * with the time supplied by the caller, because the widget keeps neither a clock nor the event.
 */
#include "game/screens/events/EventSummaryUI.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "records/EventSchedule.hpp"
#include "texts/game_events.hpp"

namespace Ferrowind
{
DODU_COMPONENT(EventSummaryUI);

std::string EventText(const std::string& key)
{
    return LanguageManager::Instance()->GetTranslation("game_events", key);
}

std::string PlaceTitle(int place)
{
    // Callers rely on the default: a claim row passes 0 for an avatar without a row, and the
    // reward cards pass 5 for everybody.
    switch (place)
    {
    case 1: return Texts::game_events::event_1_token(place);
    case 2: return Texts::game_events::event_2_token(place);
    case 3: return Texts::game_events::event_3_token(place);
    case 4: return Texts::game_events::event_4_token(place);
    default: return Texts::game_events::all_token();
    }
}

const EventRankData* OwnRow(const EventData& event)
{
    return FindRow(event, AvatarManager::Instance()->CurrentAvatar()->characterId);
}

void EventSummaryUI::Describe(Fields& fields)
{
    DODU_BIND(fields, titleText, eventImage, beltImage, levelsText, playersText, rankSign, rankValueText, startSign);
    DODU_BIND(fields, startValueText, endSign, endValueText, completedSign);
}

void EventSummaryUI::SetProperties(const EventData& event) const
{
    titleText->SetText(EventText(event.event_name));
    playersText->SetText(std::to_string(event.total));
    levelsText->SetText(fmt::format("{}-{}", event.start_level, event.end_level));
    // The level is capped only for choosing the belt; the text above shows the event's own limits.
    const int level = std::min(event.start_level, AvatarUtil::Constants::TopLevel);
    TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(level), beltImage);

    const EventRankData* own = OwnRow(event);
    // The sign appears only for an avatar that has a row in the ranking.
    rankSign->SetActive(own != nullptr);
    rankValueText->SetText(own ? fmt::format("{}°", own->rank) : "");
}

void EventSummaryUI::SetImage(const EventData& event)
{
    TextureUtil::LoadGymSprite(*this, event.event_name, eventImage);
}

void EventSummaryUI::ShowTime(const EventData& event, DateTime now) const
{
    const auto until = [now](DateTime time) {
        return SystemUtil::GetTimeDDOrHHMMSS(static_cast<double>((time - now).count()));
    };
    // With the start before the end, exactly one sign is on. The start itself counts as running
    // and the end itself as completed: for an event from 10:00 to 12:00, 10:00 shows the end sign
    // and 12:00 the completed one.
    startSign->SetActive(now < event.start_date);
    endSign->SetActive(now >= event.start_date && now < event.end_date);
    completedSign->SetActive(now >= event.end_date);
    startValueText->SetText(until(event.start_date));
    endValueText->SetText(until(event.end_date));
}
}
