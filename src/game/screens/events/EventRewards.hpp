#pragma once

#include "engine/Api.hpp"
#include "records/EventSchedule.hpp"

// The widgets that show what an event pays.
namespace Ferrowind
{
/// One reward: a badge, a pack, or an amount of something.
class EventRewardLineUI : public Component
{
public:
    void Setup(const EventReward& reward);
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<Image> typeImage;
    Ref<Text> valueText;
    Ref<Text> expireTimeText;
    /// Of season points, which can only be claimed in their season.
    std::optional<int> year;
    std::string season;
};

/// The rewards of one place, or those for everybody.
class EventsRewardCardUI : public Component
{
public:
    /// Makes a card for each place that has rewards, and last the one for everybody.
    static void CreateAll(const EventData& event, const Ref<Object>& parent);

    void Describe(Fields& fields) override;

private:
    void Setup(int rank, const std::vector<std::string>& rewards) const;

    Ref<Text> rankText;
    std::vector<Ref<Widget>> signs; ///< For the places 1 to 4, and for everybody.
    Ref<Widget> contentHolder;
};

/// An ended event with what the avatar won there, and the button that claims it.
class EventsRewardClainInfoUI : public Component
{
public:
    void Setup(EventPtr event);

    Event<EventUserData> OnClaim;

    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    void ClaimAction() { StartTask(ClaimCR()); }
    Routine ClaimCR();

    Ref<Text> nameText;
    Ref<Text> rankText;
    Ref<Text> timeText;
    Ref<Widget> contentHolder;
    Ref<EventRewardLineUI> scoreUI; ///< The season points, apart from the rest.
    EventPtr eventData;
};
}
