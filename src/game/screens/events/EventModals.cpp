/*
 * Shows an event's rewards and results, and reveals what a player has claimed. Both claiming
 * popups end in RevealClaim, which shows the items won, then opens the packs one after another,
 * and last refreshes the season rank. The reward list learns of a claim from its rows, while the
 * result popup sends the claim itself. Requests run under a busy dialog that is gone before a
 * reveal begins.
 */
#include "game/screens/events/EventModals.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/events/EventManager.hpp"
#include "game/packs/PackReveal.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/events/EventRewards.hpp"
#include "game/screens/events/EventSummaryUI.hpp"
#include "game/social/RankManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr float secondsBetweenPacks = 1;

/// In the order in which they are revealed.
Json ItemsAdded(const EventUserData& won)
{
    Json items = Json::object();
    for (const BadgeData& badge : won.bds)
        items["bd"].push_back(badge.n);
    // Boosts won directly and by level share a key: 2 and 1 are shown as a single 3. Amounts of
    // zero or less are left out, so their keys do not appear at all.
    const std::pair<const char*, int> amounts[] = {
        {"token", won.token},       {"check", won.check}, {"pdd", won.pdd},
        {"score", won.score},       {"xp", won.xp},       {"xpboost1", won.xpboost1 + won.xpboost1ByLevel},
        {"4xpboost1", won.xpboost4}};
    for (const auto& [key, amount] : amounts)
        if (amount > 0)
            items[key].push_back(amount);
    for (const std::string& pack : won.pack)
        items["pack"].push_back(pack);
    return items;
}

// Takes the winnings by value, since the coroutine still needs the packs after its first wait,
// when a caller's reference might be gone.
Routine RevealClaim(EventUserData won)
{
    co_await Popups::RevealItems(ItemsAdded(won));
    co_await OpenEventPacks(won.pack);
    RankManager::Instance()->RefreshSeasonRank();
}
}

DODU_COMPONENT(PopupEventRewards1Modal);
DODU_COMPONENT(PopupEventRewardsInfo1Modal);
DODU_COMPONENT(EventPlayerResultUI);
DODU_COMPONENT(PopupEventsResult1Modal);

// Packs are opened strictly in turn, each reveal finishing before the next request is sent.
Routine OpenEventPacks(std::vector<std::string> packs)
{
    for (const std::string& pack : packs)
    {
        const BusyDialog opening;
        const Json reply = co_await EventManager::UnlockNowPackClaim(pack);
        // Hidden by hand, because the dialog would otherwise stay up through the reveal until the
        // end of the loop's body.
        opening.Hide();
        co_await Popups::RevealPack(JsonAt(reply, "rewards"));
        // A second dialog covers the pause, which also follows the last pack.
        const BusyDialog pause;
        co_await Seconds(secondsBetweenPacks);
    }
}

void PopupEventRewards1Modal::Describe(Fields& fields)
{
    DODU_BIND(fields, contentHolder, emptyText, rowTemplate);
    DODU_HANDLERS(fields, CloseAction);
}

Ref<PopupEventRewards1Modal> PopupEventRewards1Modal::Setup(Action complete)
{
    completeCallback = std::move(complete);
    StartTask(SetProperties());
    return this;
}

// The note about an empty list is decided only once the reply is there.
Routine PopupEventRewards1Modal::SetProperties()
{
    const BusyDialog busy;
    const EventList events = co_await EventManager::GetSingleEventAvatarRewards();
    emptyText->SetActive(events.empty());
    for (const EventPtr& event : events)
    {
        const auto row = rowTemplate.Instantiate<EventsRewardClainInfoUI>(contentHolder);
        row->Setup(event);
        // The row is captured so that OnClaim can remove exactly the one that was claimed.
        row->OnClaim.Subscribe(this, [this, row](const EventUserData& won) { StartTask(OnClaim(row, won)); });
    }
}

Routine PopupEventRewards1Modal::OnClaim(Ref<EventsRewardClainInfoUI> row, EventUserData won)
{
    co_await RevealClaim(std::move(won));
    // The claimed row is still a child here, so a count of 1 means that none will remain. With two
    // rows the note stays hidden.
    emptyText->SetActive(contentHolder->ChildCount() == 1);
    row->DestroyObject();
}

void PopupEventRewardsInfo1Modal::Describe(Fields& fields)
{
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, titleText, contentHolder);
}

Ref<PopupEventRewardsInfo1Modal> PopupEventRewardsInfo1Modal::Setup(const EventData& event)
{
    titleText->SetText(EventText(event.event_name));
    EventsRewardCardUI::CreateAll(event, contentHolder);
    return this;
}

// Activates the holder, so only places that have a row in the ranking are switched on by this.
void EventPlayerResultUI::Setup(const EventData& event, const EventRankData& row) const
{
    SetActive(true);
    playerText->SetText(Literal(row.user_name));
    avatarText->SetText(Literal(row.avatar_name));
    for (const std::string& text : PlaceRewards(event, row.rank))
    {
        // The first badge among the place's rewards replaces the cup, and the rest are not looked
        // at. Without enough entrants the cup stays.
        if (text.starts_with("Badge:") && HasEnoughEntrants(event))
        {
            cupIcon->SetActive(false);
            TextureUtil::LoadBadgeSprite(EventReward::Parse(text)->value, badgeImage);
            break;
        }
    }
}

void PopupEventsResult1Modal::Describe(Fields& fields)
{
    DODU_BIND(fields, titleText, claimButton, emptyText);
    fields.Bind("rank1Holder", places[0]);
    fields.Bind("rank2Holder", places[1]);
    fields.Bind("rank3Holder", places[2]);
    fields.Bind("rank4Holder", places[3]);
    DODU_HANDLERS(fields, ClaimAction, CloseAction);
}

Ref<PopupEventsResult1Modal> PopupEventsResult1Modal::Setup(EventPtr event)
{
    // Stored first, because HasSomethingToClaim reads it.
    eventData = std::move(event);
    titleText->SetText(EventText(eventData->event_name));
    claimButton->SetActive(HasSomethingToClaim());
    emptyText->SetActive(eventData->ranks.empty());
    // Ranks count from 1, so rank 1 goes to places[0]. Rank 0 and ranks past the last holder are
    // skipped, and of two rows with the same rank the later one is shown.
    for (const EventRankData& row : eventData->ranks)
        if (row.rank >= 1 && row.rank <= std::ssize(places))
            places[row.rank - 1]->Setup(*eventData, row);
    return this;
}

// The current avatar must have joined this event, there must be enough entrants, and the player
// needs a row of their own. A rank beyond the holders counts only if the event has rewards for all
// places.
bool PopupEventsResult1Modal::HasSomethingToClaim() const
{
    const std::vector<EventAvatarData>& joined = AvatarManager::Instance()->CurrentAvatar()->content.ev;
    const EventRankData* own = OwnRow(*eventData);
    return std::ranges::count(joined, eventData->_id, &EventAvatarData::board) > 0 && HasEnoughEntrants(*eventData) &&
           own && (own->rank <= std::ssize(places) || !eventData->placeAll_rewards.empty());
}

void PopupEventsResult1Modal::CloseAction()
{
    if (claimButton->IsActive())
        Hide();
    else
        ClaimAction();
}

Routine PopupEventsResult1Modal::ClaimCR()
{
    const BusyDialog busy;
    const std::optional<EventUserData> won = co_await EventManager::ClaimRewardsSingleEvent(eventData->_id);
    busy.Hide();
    // A claim without a result reveals nothing, but the popup closes either way.
    if (won)
        co_await RevealClaim(*won);
    Hide();
}
}
