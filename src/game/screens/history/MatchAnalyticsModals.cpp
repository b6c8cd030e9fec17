/*
 * Passes a recorded fight on to the widgets of two popups, one with the round by round analysis
 * and one with the attributes of both fighters.
 */
#include "game/screens/history/MatchAnalyticsModals.hpp"

#include "game/screens/history/MatchAnalyticsUI.hpp"
#include "game/skills/SKPTriangle.hpp"

namespace Ferrowind
{
namespace
{
// Builds a stand-alone avatar for display from the figures in the record, so the popup shows the
// fighters as they were then, whatever they have become since. The fields not set here keep their
// defaults.
AvatarPtr Fighter(int level, int body, AvatarAttributeData attributes)
{
    const auto avatar = std::make_shared<AvatarData>();
    avatar->content.lv = level;
    avatar->content.tp = body;
    avatar->content.at = attributes;
    return avatar;
}
}

DODU_COMPONENT(PopupMatchAnalytics1Modal);

void PopupMatchAnalytics1Modal::Describe(Fields& fields)
{
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, matchAnalyticsUI);
}

void PopupMatchAnalytics1Modal::Setup(const MatchHistoryData& data)
{
    matchAnalyticsUI->SetProperties(data);
}

DODU_COMPONENT(PopupMatchAnalyticsAttributesModal);

void PopupMatchAnalyticsAttributesModal::Describe(Fields& fields)
{
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, playerSKP, opponentSKP);
}

void PopupMatchAnalyticsAttributesModal::Setup(const MatchHistoryData& fight)
{
    playerSKP->Show(Fighter(fight.pLvl, fight.ptp,
                            {.tc = fight.ptc, .en = fight.pen, .st = fight.pst, .fl = fight.pfl, .rs = fight.prs}));
    opponentSKP->Show(Fighter(fight.oLvl, fight.otp,
                              {.tc = fight.otc, .en = fight.oen, .st = fight.ost, .fl = fight.ofl, .rs = fight.ors}));
}
}
