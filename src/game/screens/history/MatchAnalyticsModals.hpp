#pragma once

#include "game/popups/PopupBaseModal.hpp"

namespace Ferrowind
{
class MatchAnalyticsUI;
class SKPTriangleHolderUI;
struct MatchHistoryData;

/// Holds the analysis of one fight.
class PopupMatchAnalytics1Modal : public PopupBaseAlphaModal
{
public:
    void Setup(const MatchHistoryData& data);

    void Describe(Fields& fields) override;

private:
    Ref<MatchAnalyticsUI> matchAnalyticsUI;
};

/// Sets the attributes that both avatars had in a past fight side by side.
class PopupMatchAnalyticsAttributesModal : public PopupBaseModal
{
public:
    void Setup(const MatchHistoryData& fight);

    void Describe(Fields& fields) override;

private:
    Ref<SKPTriangleHolderUI> playerSKP;
    Ref<SKPTriangleHolderUI> opponentSKP;
};
}
