#pragma once

#include "engine/Api.hpp"
#include "records/EventData.hpp"

// The four tabs of an event's screen.
namespace Ferrowind
{
class Chart0UI;
class RankListUI;

/// Fades in and out. It is filled once, from the event that it is first shown with.
class EventPanelUI : public Component
{
public:
    void Show(const EventPtr& event);
    void Hide();

private:
    virtual void SetProperties(const EventPtr& event) = 0;

    bool filled = false;
};

/// Arena, rules and bonuses.
class EventsInfoUI : public EventPanelUI
{
public:
    void Describe(Fields& fields) override;

private:
    void SetProperties(const EventPtr& event) override;

    Ref<Text> stadiumNameText;
    Ref<Text> rulesDescriptionText;
    Ref<Widget> bonus;
    Ref<Text> bonusDescriptionText;
};

/// How the current avatar has fared.
class EventsStatisticsUI : public EventPanelUI
{
public:
    void Describe(Fields& fields) override;

private:
    void SetProperties(const EventPtr& event) override;

    Ref<Text> leagueText;
    Ref<Chart0UI> chart0UI;
    Ref<Text> pointsText;
    Ref<Text> ranksText;
    Ref<Text> winSubmitionText;
    Ref<Text> winPointsText;
    Ref<Text> winDisconnectText;
    Ref<Text> loseDisconnectText;
    Ref<Text> penaltiesText;
};

class EventsRankUI : public EventPanelUI
{
public:
    void Describe(Fields& fields) override;

private:
    void SetProperties(const EventPtr& event) override;

    Ref<RankListUI> list;
    Ref<Widget> noDataText;
};

class EventsRewardUI : public EventPanelUI
{
public:
    void Describe(Fields& fields) override { DODU_BIND(fields, contentHolder); }

private:
    void SetProperties(const EventPtr& event) override;

    Ref<Widget> contentHolder;
};
}
