#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/EventData.hpp"

namespace Ferrowind
{
class EventPanelUI;
class EventSummaryUI;

/// One event: where the player enters it, starts its fights and, once it is over, sees its result.
class EventsDetailUI : public ProfileTemplate
{
public:
    /// An `EventPtr`, of which only the id counts: the event is read anew.
    void SetParameter(const Value& parameter) override;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;
    Routine LoadCR(std::string board);
    void SetProperties(EventPtr event);

    /// The server's time, run on from the moment at which the event was read.
    DateTime Now() const;
    std::string RegisterLabel() const;

    /// Whether the avatar may enter or fight now. If not, the player is told why.
    bool Valid() const;
    std::optional<std::string> FindObstacle() const;

    void JoinAction() { StartTask(JoinCR()); }
    void FightAction() { StartTask(FightCR()); }
    Routine JoinCR();
    Routine FightCR();
    void ResultAction();
    void SelectTab(int index);
    void BackAction();
    void CloseAction();

    Ref<EventSummaryUI> summary;
    Ref<Widget> content;
    Ref<Widget> failureText;
    Ref<Text> fightsText;
    Ref<Button> registerButton;
    Ref<Button> fightButton;
    Ref<Button> resultsButton;
    std::vector<Ref<EventPanelUI>> panels;

    EventPtr eventData; ///< Null until it has been read.
    double readAt = 0;  ///< On the real-time clock.
};
}
