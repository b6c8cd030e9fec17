/*
 * Lists the events as cards and tells the player about new ones and about rewards to claim. On
 * opening, the screen fetches the events, remembers their ids in the preferences and checks for
 * rewards before it creates the cards. HasNews reads those same ids, so an event fetched here no
 * longer counts as new. Each card keeps its event and redraws its countdown from the server's
 * time.
 */
#include "game/screens/events/EventsUI.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/events/EventManager.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/events/EventModals.hpp"
#include "game/screens/events/EventSummaryUI.hpp"
#include "game/tutorial/TutorialUtil.hpp"

namespace Ferrowind
{
namespace
{
/// Running, then coming, then over; in each group, that first which leaves it first.
EventList InDisplayOrder(EventList events, DateTime now)
{
    // The key is a group and the moment at which the event leaves it. At 12:00, an event running
    // until 15:00 gives (0, 15:00), one starting at 13:00 gives (1, 13:00), and one that is over
    // and hidden at 14:00 gives (2, 14:00).
    const auto place = [now](const EventPtr& event) {
        if (event->start_date > now)
            return std::pair(1, event->start_date);
        return event->end_date > now ? std::pair(0, event->end_date) : std::pair(2, event->hide_date);
    };
    // Coming and running events have their moment still ahead, so this drops only those that are
    // over and whose hide date has been reached.
    std::erase_if(events, [&](const EventPtr& event) { return place(event).second <= now; });
    std::ranges::stable_sort(events, {}, place);
    return events;
}
}

DODU_COMPONENT(EventsCardUI);
DODU_COMPONENT(EventsUI);

void EventsCardUI::Describe(Fields& fields)
{
    DODU_BIND(fields, summary);
    DODU_HANDLERS(fields, GetInAction, RewardAction);
}

void EventsCardUI::Setup(EventPtr event)
{
    eventData = std::move(event);
    GetObject().SetName(eventData->_id);
    summary->SetProperties(*eventData);
    summary->SetImage(*eventData);
    OnUpdate();
}

void EventsCardUI::OnUpdate()
{
    // Updates can come before Setup, while there is no event yet.
    if (eventData)
        summary->ShowTime(*eventData, ServerManager::Instance()->ServerDateTime());
}

void EventsCardUI::GetInAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::EventsDetailScreen, eventData);
    Analytics::Report("EventInfoOpen", {{"eventId", eventData->_id}});
}

void EventsCardUI::RewardAction()
{
    ShowModal<PopupEventRewardsInfo1Modal>()->Setup(*eventData);
}

void EventsUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, contentHolder, cardTemplate, failureText, rewardBtnNotification, rewardInfoText);
    DODU_HANDLERS(fields, HistoryAction, CloseAction);
}

Task<bool> EventsUI::HasNews()
{
    // One started event without a stored id is enough, and the rewards are then not asked for.
    for (const std::string& id : co_await EventManager::StartedSingleEvent())
        if (!Preferences::Current().Has(id))
            co_return true;
    co_return !(co_await EventManager::GetSingleEventAvatarRewards()).empty();
}

// The notice and the dot follow every claim, also one made in a dialog that is still open over them.
void EventsUI::OnStart()
{
    // Subscribed before OpenCR starts, so a claim made while the screen is still loading is
    // noticed too.
    EventUtil::GameEvents::OnRankRewardReceived.Subscribe(this, [this] { StartRoutine(VerifyRewards()); });
    StartRoutine(OpenCR());
}

Routine EventsUI::OpenCR()
{
    const BusyDialog busy;
    const auto fetched =
        co_await EventManager::GetSingleEvents(AvatarManager::Instance()->CurrentAvatar()->characterId);
    // A failed fetch continues with an empty list, so the reward check and the tutorial step still
    // take place.
    const EventList events = fetched.value_or(EventList());
    // HasNews asks only whether the key exists, so the stored value plays no part there.
    for (const EventPtr& event : events)
        Preferences::Current().SetString(event->_id, "start");
    co_await VerifyRewards();

    if (TutorialUtil::TutorialFinished(Tutorial::HomeEvents))
        Spawn(TutorialUtil::Finish(Tutorial::HomeEventsFinger));

    // Depends on the fetch and not on the count: a successful answer without events shows no
    // failure.
    failureText->SetActive(!fetched);
    // The order is settled once, when the cards are made; later updates change only their
    // countdowns.
    for (const EventPtr& event : InDisplayOrder(events, ServerManager::Instance()->ServerDateTime()))
        cardTemplate.Instantiate<EventsCardUI>(contentHolder)->Setup(event);
}

Routine EventsUI::VerifyRewards()
{
    const EventList claimable = co_await EventManager::GetSingleEventAvatarRewards();
    // Set in both directions, so notice and dot disappear again after the last reward has been
    // claimed.
    rewardBtnNotification->SetActive(!claimable.empty());
    rewardInfoText->SetActive(!claimable.empty());
}

void EventsUI::HistoryAction()
{
    // An empty action is passed, as the screen learns of claims through OnRankRewardReceived and
    // needs no callback on closing.
    ShowModal<PopupEventRewards1Modal>()->Setup({});
}

void EventsUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}
}
