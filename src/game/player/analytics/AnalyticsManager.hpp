#pragma once

#include "game/core/Manager.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
class AnalyticsAction;

/// Hands every report to the analytics service and the attribution service, at the end of the frame.
class AnalyticsManager : public Manager<AnalyticsManager>
{
public:
    Routine InitializeCR();

    /// `action` is a name such as "LevelUpAction"; an unknown one does nothing.
    void CallAction(std::string action, Json parameters);

private:
    void Initialize();
    Routine CallActionCR(std::string action, Json parameters);
    void OnCurrency(const char* updateType, const std::string& currency, int amount, const std::string& source);

    Ref<AnalyticsAction> analyticsMetricsObject;
    Ref<AnalyticsAction> analyticsTrackerObject;
};

/// How features report. Nothing here ever fails its caller, and a report before start-up has ended is dropped.
namespace Analytics
{
void CallAction(std::string action, Json parameters);

/// A custom event.
void Report(const std::string& eventName, Json parameters = Json::object());
void ReportTutorialStep(int step, const std::string& tutorialName);
}

namespace AnalyticsUtil
{
/// The summary of an opened pack's rewards.
Json GetPackInfo(const Json& rewards);
void SendPackInfo(const Json& rewards);
void SendDailyGift(const Json& lastDailyResult);
}
}
