#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/EventData.hpp"

namespace Ferrowind
{
class EventSummaryUI;

/// One event's tile.
class EventsCardUI : public Component
{
public:
    void Setup(EventPtr event);
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    void GetInAction();
    void RewardAction();

    Ref<EventSummaryUI> summary;
    EventPtr eventData;
};

/// Lists the events: those that run, those to come and those just over.
class EventsUI : public ProfileTemplate
{
public:
    /// Whether there is a reason to look in: an event that has started unseen, or a reward to claim.
    static Task<bool> HasNews();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    Routine OpenCR();
    Routine VerifyRewards();
    void HistoryAction();
    void CloseAction();

    Ref<Widget> contentHolder;
    Template cardTemplate;
    Ref<Widget> failureText;
    Ref<Widget> rewardBtnNotification;
    Ref<Widget> rewardInfoText;
};
}
