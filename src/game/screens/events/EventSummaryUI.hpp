#pragma once

#include "engine/Api.hpp"
#include "records/EventData.hpp"

namespace Ferrowind
{
/// An event's name or arena in the player's language.
std::string EventText(const std::string& key);

/// "1st place" to "4th place"; any other number stands for all entrants.
std::string PlaceTitle(int place);

/// The current avatar's row in the event's ranking, or null.
const EventRankData* OwnRow(const EventData& event);

/// An event at a glance, on its tile and on its screen: name, picture, levels, entrants, own place and countdown.
class EventSummaryUI : public Component
{
public:
    void SetProperties(const EventData& event) const;
    void SetImage(const EventData& event);
    void ShowTime(const EventData& event, DateTime now) const;

    void Describe(Fields& fields) override;

private:
    Ref<Text> titleText;
    Ref<Image> eventImage;
    Ref<Image> beltImage;
    Ref<Text> levelsText;
    Ref<Text> playersText;
    Ref<Widget> rankSign;
    Ref<Text> rankValueText;
    Ref<Widget> startSign;
    Ref<Text> startValueText;
    Ref<Widget> endSign;
    Ref<Text> endValueText;
    Ref<Widget> completedSign;
};
}
