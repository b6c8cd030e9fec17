#pragma once

#include "game/popups/PopupBaseModal.hpp"
#include "records/EventData.hpp"

namespace Ferrowind
{
class EventsRewardClainInfoUI;

/// Opens packs that were won in events, one after another, and shows what each held.
Routine OpenEventPacks(std::vector<std::string> packs);

/// Every ended event in which the avatar has something to claim.
class PopupEventRewards1Modal : public PopupBaseModal
{
public:
    /// `complete` runs when it is closed.
    Ref<PopupEventRewards1Modal> Setup(Action complete);
    void Describe(Fields& fields) override;

private:
    Routine SetProperties();
    Routine OnClaim(Ref<EventsRewardClainInfoUI> row, EventUserData won);
    void CloseAction() { CloseWith(completeCallback); }

    Ref<Widget> contentHolder;
    Ref<Widget> emptyText;
    Template rowTemplate;
    Action completeCallback;
};

/// What each place of one event wins.
class PopupEventRewardsInfo1Modal : public PopupBaseModal
{
public:
    Ref<PopupEventRewardsInfo1Modal> Setup(const EventData& event);
    void Describe(Fields& fields) override;

private:
    Ref<Text> titleText;
    Ref<Widget> contentHolder;
};

/// One step of a podium.
class EventPlayerResultUI : public Component
{
public:
    void Setup(const EventData& event, const EventRankData& row) const;
    void Describe(Fields& fields) override { DODU_BIND(fields, playerText, avatarText, badgeImage, cupIcon); }

private:
    Ref<Text> playerText;
    Ref<Text> avatarText;
    Ref<Image> badgeImage;
    Ref<Widget> cupIcon; ///< For a place that wins no badge.
};

/// The podium of an ended event, from which the avatar claims its reward.
class PopupEventsResult1Modal : public PopupBaseModal
{
public:
    Ref<PopupEventsResult1Modal> Setup(EventPtr event);
    void Describe(Fields& fields) override;

private:
    bool HasSomethingToClaim() const;
    void ClaimAction() { StartTask(ClaimCR()); }
    /// Without a claim button it claims all the same, in case the server knows better.
    void CloseAction();
    Routine ClaimCR();

    Ref<Text> titleText;
    Ref<Button> claimButton;
    Ref<Widget> emptyText;
    std::array<Ref<EventPlayerResultUI>, 4> places;
    EventPtr eventData;
};
}
