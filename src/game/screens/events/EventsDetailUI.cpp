/*
 * Runs the screen of one event. The screen reads the event afresh by its id, keeps the content
 * hidden until that succeeds, and then opens the first tab. From then on OnUpdate chooses the
 * button from the event's end and the avatar's own row. Joining and fighting both pass through
 * Valid before they ask the server, and a successful join replaces the stored event with the
 * server's answer.
 */
#include "game/screens/events/EventsDetailUI.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/events/EventManager.hpp"
#include "game/player/Purchases.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/events/EventModals.hpp"
#include "game/screens/events/EventPanels.hpp"
#include "game/screens/events/EventSummaryUI.hpp"
#include "game/screens/events/RestOffer.hpp"
#include "game/social/ChallengeManager.hpp"
#include "game/social/RankManager.hpp"
#include "game/tutorial/Guides.hpp"
#include "texts/common.hpp"
#include "texts/game_events.hpp"

namespace Ferrowind
{
namespace
{
constexpr int topLevel = 30;

bool IsAnotherAvatarIn(const EventData& event, DateTime now)
{
    // An entry counts if it belongs to an avatar other than the current one, names this event, and
    // carries event data whose end is still ahead. Entries without data are passed over.
    const AvatarManager& roster = *AvatarManager::Instance();
    for (const AvatarPtr& avatar : roster.Avatars())
        for (const EventAvatarData& entry : avatar->content.ev)
            if (avatar != roster.CurrentAvatar() && entry.board == event._id && entry.data &&
                entry.data->end_date > now)
                return true;
    return false;
}

std::string Question(const EventData& event)
{
    const std::string name = EventText(event.event_name);
    // Levels 1 to 30 count as open to all, while 5 to 30 lead to the other question.
    const bool isOpenToAll = event.start_level <= 1 && event.end_level >= topLevel;
    return isOpenToAll ? Texts::game_events::do_you_want_resister_all_leve_token(name)
                       : Texts::game_events::do_you_want_resister_token(name);
}
}

DODU_COMPONENT(EventsDetailUI);

void EventsDetailUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, summary, content, failureText, fightsText, registerButton, fightButton, resultsButton, panels);
    DODU_HANDLERS(fields, JoinAction, FightAction, ResultAction, SelectTab, BackAction, CloseAction);
}

void EventsDetailUI::SetParameter(const Value& parameter)
{
    // A parameter that is not an event, or is null, starts no loading.
    if (const EventPtr event = parameter.As<EventPtr>().value_or(nullptr))
        StartTask(LoadCR(event->_id));
}

void EventsDetailUI::OnStart()
{
    OfferRestVideo();
    RankManager::Instance()->RefreshSeasonRank();
}

Routine EventsDetailUI::LoadCR(std::string board)
{
    const BusyDialog busy;
    // Hidden first, because the buttons and tabs inside work on eventData, which is null until the
    // first reading is done.
    content->SetActive(false);
    const EventPtr event =
        co_await EventManager::GetSingleEventById(AvatarManager::Instance()->CurrentAvatar()->characterId, board);
    // Also clears the message when the event did arrive.
    failureText->SetActive(event == nullptr);
    if (!event)
        co_return;
    content->SetActive(true);
    // Must come before SelectTab, which hands eventData to the tab it shows.
    SetProperties(event);
    summary->SetImage(*event);
    SelectTab(0);
}

void EventsDetailUI::SetProperties(EventPtr event)
{
    eventData = std::move(event);
    // Belongs with the line that stores the event: Now() adds the time since readAt to the event's
    // current_date, so replacing one without the other would shift the clock.
    readAt = Time::Real();
    summary->SetProperties(*eventData);
    registerButton->Label()->SetText(RegisterLabel());
    const EventRankData* own = OwnRow(*eventData);
    // Three fights out of ten show as "3/10"; an avatar that has not entered has fought 0.
    fightsText->SetText(fmt::format("{}/{}", own ? own->matches : 0, eventData->event_fights));
    // Brings buttons and countdown in line with the new event at once.
    OnUpdate();
}

DateTime EventsDetailUI::Now() const
{
    const std::chrono::duration<double> elapsed(Time::Real() - readAt);
    // If the event was read at 12:00:00 and 2.5 seconds have passed, this gives 12:00:02.500.
    // Fractions below a millisecond are dropped.
    return eventData->current_date + std::chrono::floor<std::chrono::milliseconds>(elapsed);
}

std::string EventsDetailUI::RegisterLabel() const
{
    return eventData->event_fee > 0 ? Texts::game_events::register_by_token(eventData->event_fee)
                                    : Texts::game_events::register_token();
}

void EventsDetailUI::OnUpdate()
{
    if (!eventData)
        return;
    summary->ShowTime(*eventData, Now());
    // Exactly one of the three buttons is visible. Registering is already offered before the
    // start, and it is FindObstacle that then turns the player away.
    const bool isOpen = Now() < eventData->end_date;
    const bool hasEntered = OwnRow(*eventData) != nullptr;
    registerButton->SetActive(isOpen && !hasEntered);
    fightButton->SetActive(isOpen && hasEntered);
    resultsButton->SetActive(!isOpen);
}

std::optional<std::string> EventsDetailUI::FindObstacle() const
{
    const int level = AvatarManager::Instance()->CurrentAvatar()->content.lv;
    const EventRankData* own = OwnRow(*eventData);
    // The checks run in order and the first that fails supplies the message. The moment of the
    // start itself still counts as too early.
    if (Now() <= eventData->start_date)
        return Texts::game_events::event_not_start_error_token();
    // Both limits are included: 5 to 10 admits levels 5 and 10.
    if (level < eventData->start_level || level > eventData->end_level)
        return Texts::game_events::event_level_error_token();
    // Can only apply to an avatar that has entered, since the others have no row.
    if (own && own->matches >= eventData->event_fights)
        return Texts::game_events::event_max_fights_error_token();
    if (IsAnotherAvatarIn(*eventData, Now()))
        return Texts::game_events::event_has_another_avatar_in_this_event_error_token();
    return std::nullopt;
}

bool EventsDetailUI::Valid() const
{
    // Ends without a message from here, unlike an obstacle found below.
    if (!CheckOnlineUnlocked())
        return false;
    const std::optional<std::string> obstacle = FindObstacle();
    if (obstacle)
        ShowModal<PopupMessage1Modal>()->Setup(std::nullopt, obstacle);
    return !obstacle;
}

Routine EventsDetailUI::JoinCR()
{
    if (!Valid())
        co_return;
    EventUtil::Analytics::OnBtnClick.Raise("BtnEventRegister");
    // Checked before the question, so the player is not asked to confirm a fee that cannot be met.
    if (!Purchases::RequireFunds(CurrencyCode::check, eventData->event_fee))
        co_return;
    if (!co_await Popups::Ask(std::nullopt, Question(*eventData), RegisterLabel(), Texts::common::no_token()))
        co_return;

    // Created only after the answer, so the busy dialog is not up while the question is open.
    const BusyDialog busy;
    const EventPtr event = co_await EventManager::RegisterSingleEvent(eventData->_id);
    // On failure the event read earlier stays in place, and neither sound nor report follows.
    if (!event)
        co_return;
    // Replaces the event and restarts the clock. Once the answer holds the avatar's row, the fight
    // button takes the place of the register button.
    SetProperties(event);
    PlayEffect(Sound::PreFightVS);
    Analytics::Report("EventUserRegistered", {{"eventId", event->_id}});
}

Routine EventsDetailUI::FightCR()
{
    if (!Valid())
        co_return;
    EventUtil::Analytics::OnBtnClick.Raise("BtnEventFight");
    if (!ChallengeManager::CheckHands())
        co_return;
    const BusyDialog busy;
    // The fight is started only after the server has accepted it.
    if (co_await EventManager::FightSingleEvent(eventData->_id))
        ChallengeManager::PVAAction(eventData);
}

void EventsDetailUI::ResultAction()
{
    ShowModal<PopupEventsResult1Modal>()->Setup(eventData);
    Analytics::Report("EventInfoResult", {{"eventId", eventData->_id}});
}

void EventsDetailUI::SelectTab(int index)
{
    // Every tab is hidden, also the one about to be shown, whose Show stops that fade again. No
    // record of the current tab is needed.
    for (const Ref<EventPanelUI>& panel : panels)
        panel->Hide();
    // at() throws for an index beyond the bound panels.
    panels.at(index)->Show(eventData);
}

void EventsDetailUI::BackAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::EventsScreen, {});
}

void EventsDetailUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}
}
