/*
 * Translates the actions that features report into records for the reports service, each stamped
 * with the current time. AnalyticsAction sends a renamed event with the user's identity added,
 * AnalyticsMetricsAction sorts the actions into calls of their own kind, and
 * AnalyticsTrackerAction only announces its start. They share no state: all records leave through
 * Send, and events pass the filter in SendEvent first.
 */
#include "game/player/analytics/AnalyticsAction.hpp"

#include "base/Build.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/backend/BackendUtil.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/util/SystemUtil.hpp"

namespace Ferrowind
{
namespace
{
/// The actions that features report, and the event that each becomes.
const OrderedMap<std::string, std::string> baseEventNames{{"LevelUpAction", "LevelUp"},
                                                          {"TutorialStepAction", "TutorialStep"},
                                                          {"InAppPurchaseAction", "InAppPurchase"},
                                                          {"CurrencyUpdateAction", "CurrencyUpdate"}};

void Send(std::string_view call, const Json& details)
{
    BackendUtil::GetServices().Reports().Record(Time::UnixMs(), call, details);
}

/// The service takes texts and numbers only.
void SendEvent(const std::string& name, const Json& parameters)
{
    Json details{{"name", name}};
    // A true value becomes the text "True". Nulls, lists and nested objects are dropped silently,
    // and so is "eventName", which AnalyticsMetricsAction already uses as the event's name. When
    // nothing is left, the record has no "parameters" at all.
    for (const auto& [key, value] : parameters.items())
    {
        if (value.is_boolean())
            details["parameters"][key] = value.get<bool>() ? "True" : "False";
        else if ((value.is_string() || value.is_number()) && key != "eventName")
            details["parameters"][key] = value;
    }
    Send("event", details);
}

Json Pick(const Json& parameters, std::initializer_list<const char*> keys)
{
    Json picked;
    // `at` throws on a missing key, so whoever reports an action must supply each key that is
    // picked for it.
    for (const char* key : keys)
        picked[key] = parameters.at(key);
    return picked;
}
}

void AnalyticsAction::Run(const std::string& action, const Json& parameters)
{
    // An action outside the table is ignored, such as "CustomEventAction", which
    // AnalyticsMetricsAction handles.
    const std::string name = baseEventNames.ValueOr(action, "");
    if (name.empty())
        return;
    Json all{{"userId", AuthManager::Instance()->BackendId()}, {"userName", AuthManager::Instance()->PlayerName()}};
    // The reported values win: a "userName" among the parameters replaces the one set above.
    all.update(parameters);
    SendEvent(name, all);
}

void AnalyticsMetricsAction::Run(const std::string& action, const Json& parameters)
{
    if (action == "CustomEventAction")
        SendEvent(parameters.at("eventName"), parameters);
    else if (action == "LevelUpAction")
        Send("levelUp", Pick(parameters, {"level", "TK", "CK", "PD"}));
    else if (action == "InAppPurchaseAction")
        Send("payment",
             Pick(parameters, {"purchaseId", "purchaseType", "purchaseAmount", "purchasePrice", "purchaseCurrency"}));
    else if (action == "CurrencyUpdateAction")
    {
        Json accrual = Pick(parameters, {"currencyName", "amount", "sourceName"});
        // Everything but "earned" is booked as "bought", which would include a newly added update
        // type.
        accrual["kind"] = parameters.at("updateType") == "earned" ? "earned" : "bought";
        Send("accrual", accrual);
    }
    else if (action == "TutorialStepAction")
    {
        // One step makes two records: a call with the step, and an event with the tutorial's name.
        Send("tutorial", Pick(parameters, {"step"}));
        SendEvent("Tutorial", {{"Name", parameters.at("tutorialName")}});
    }
}

void AnalyticsMetricsAction::OnCreate()
{
    Send("start", {{"service", "analytics"}, {"version", Build::Version()}});
}

void AnalyticsMetricsAction::OnQuit()
{
    Send("stop", {{"service", "analytics"}});
}

void AnalyticsMetricsAction::SetupUser() const
{
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    // Without a current avatar the level is given as 1.
    Send("user", {{"userName", AuthManager::Instance()->PlayerName()},
                  {"userId", AuthManager::Instance()->BackendId()},
                  {"app version", Build::Version()},
                  {"level", avatar ? avatar->content.lv : 1}});
}

void AnalyticsMetricsAction::ChangeName(const std::string& newName) const
{
    // Sends the name alone, without the other details that SetupUser gives.
    Send("user", {{"userName", newName}});
}

void AnalyticsTrackerAction::OnCreate()
{
    SystemUtil::Log<AnalyticsTrackerAction>("initSDK");
    Send("start", {{"service", "attribution"}});
}
}
