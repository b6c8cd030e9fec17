/*
 * Turns game events and direct reports into named actions with JSON parameters, and passes each
 * action to two service components on the manager's own object. A report goes from the free
 * functions to the manager's CallAction, which starts a routine that waits for the end of the
 * frame and then runs the services in turn. InitializeCR has to create those components first,
 * because CallAction uses the metrics reference as its sign that reporting is open. The pack and
 * gift helpers flatten nested reward data into one summary object before they report it.
 */
#include "game/player/analytics/AnalyticsManager.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/player/analytics/AnalyticsAction.hpp"

namespace Ferrowind
{
namespace
{
/// Amounts that come twice, as checks do from a pack and from its full cards, are summed.
void Add(Json& summary, const std::string& key, int amount)
{
    summary[key] = JsonGet<int>(summary, key) + amount;
}

void AddCurrencies(Json& summary, const Json& source)
{
    // A currency that the source lacks gets no key at all, so a reader can tell "not granted" from
    // a granted 0.
    for (const char* currency : {"token", "check", "pdd"})
        if (const auto amount = JsonFind<int>(source, currency))
            Add(summary, currency, *amount);
}

void AddPack(Json& summary, const Json& rewards)
{
    // Null rewards add nothing, not even PackName, so a daily gift whose packRewards is null keeps
    // just its own amounts.
    if (rewards.is_null())
        return;
    summary["PackName"] = JsonText(JsonAt(rewards, "Type"));
    AddCurrencies(summary, rewards);
    for (const Json& card : JsonAt(rewards, "cards"))
    {
        // A card worth checks adds their number to "check"; any other card counts as 1 under
        // "CardXP". Cards with checks of 0, 0 and 30 give CardXP 2 and check 30.
        const int check = JsonGet<int>(card, "check");
        Add(summary, check > 0 ? "check" : "CardXP", std::max(check, 1));
    }
    // This assigns where the other loops sum, so with several premium cards the last itemId stays.
    for (const Json& card : JsonAt(rewards, "premiumToAdd"))
        summary["PremiumCard"] = JsonAt(card, "itemId");
    for (const Json& item : JsonAt(rewards, "itemsToAdd"))
        Add(summary, JsonText(JsonAt(item, "itemId")), JsonGet<int>(item, "usesIncrementedBy"));
}
}

Routine AnalyticsManager::InitializeCR()
{
    co_await EndOfFrame();
    // A second run refreshes the user but must not add the components and subscriptions again, or
    // each event would be reported twice.
    if (!analyticsMetricsObject)
        Initialize();
    analyticsMetricsObject.As<AnalyticsMetricsAction>()->SetupUser();
}

void AnalyticsManager::Initialize()
{
    const auto metrics = GetObject().AddComponent<AnalyticsMetricsAction>();
    // From here on CallAction accepts reports. Both references are set without a wait in between,
    // so a routine that passed the check finds the tracker too.
    analyticsMetricsObject = metrics;
    analyticsTrackerObject = GetObject().AddComponent<AnalyticsTrackerAction>();

    namespace Events = EventUtil::Analytics;
    Events::OnBtnClick.Subscribe(this, [](const std::string& name) { Analytics::Report(name); });
    // A name change goes straight to the metrics component, at once and without the tracker. The
    // lambda keeps the typed reference because the member has the base type, which lacks
    // ChangeName.
    Events::OnChangeName.Subscribe(this, [metrics](const std::string& name) { metrics->ChangeName(name); });
    // The bound update type comes first; the event supplies the other three arguments of
    // OnCurrency.
    Events::OnEarnedCurrency.Subscribe(this, std::bind_front(&AnalyticsManager::OnCurrency, this, "earned"));
    Events::OnPurchasedCurrency.Subscribe(this, std::bind_front(&AnalyticsManager::OnCurrency, this, "purchased"));
}

void AnalyticsManager::OnCurrency(const char* updateType, const std::string& currency, int amount,
                                  const std::string& source)
{
    CallAction("CurrencyUpdateAction",
               {{"amount", amount}, {"updateType", updateType}, {"currencyName", currency}, {"sourceName", source}});
}

void AnalyticsManager::CallAction(std::string action, Json parameters)
{
    if (analyticsMetricsObject)
        StartTask(CallActionCR(std::move(action), std::move(parameters)));
}

// The arguments are taken by value because the routine resumes after its caller has returned, when
// references could dangle.
Routine AnalyticsManager::CallActionCR(std::string action, Json parameters)
{
    co_await EndOfFrame();
    for (const Ref<AnalyticsAction>& service : {analyticsMetricsObject, analyticsTrackerObject})
    {
        // The try sits inside the loop so that a failure in the metrics service still lets the
        // tracker have the action.
        try
        {
            service->Run(action, parameters);
        }
        catch (const std::exception& failure)
        {
            SystemUtil::Log(fmt::format("CALL-ACTION-EXCEPTION : {}", failure.what()));
        }
    }
}

void Analytics::CallAction(std::string action, Json parameters)
{
    if (const auto manager = AnalyticsManager::Instance())
        manager->CallAction(std::move(action), std::move(parameters));
}

void Analytics::Report(const std::string& eventName, Json parameters)
{
    // An "eventName" that the caller put among the parameters is overwritten.
    parameters["eventName"] = eventName;
    CallAction("CustomEventAction", std::move(parameters));
}

void Analytics::ReportTutorialStep(int step, const std::string& tutorialName)
{
    CallAction("TutorialStepAction", {{"step", step}, {"tutorialName", tutorialName}});
}

Json AnalyticsUtil::GetPackInfo(const Json& rewards)
{
    // Starting from an object makes null rewards yield an empty summary rather than a null one.
    Json summary = Json::object();
    AddPack(summary, rewards);
    return summary;
}

void AnalyticsUtil::SendPackInfo(const Json& rewards)
{
    Analytics::Report("PackOpen", GetPackInfo(rewards));
}

void AnalyticsUtil::SendDailyGift(const Json& lastDailyResult)
{
    const Json& added = JsonAt(lastDailyResult, "itemsAdded");
    Json summary = Json::object();
    AddCurrencies(summary, added);
    for (const char* item : {"cardxpboost1", "resetarskps", "xpboost1", "recuperacaobonus1"})
        if (const Json* entry = JsonMember(added, item))
            Add(summary, item, JsonGet<int>(*entry, "UsesIncrementedBy"));
    // The pack adds to the gift's own amounts: 10 tokens from the gift and 5 from its pack are
    // reported as token 15.
    AddPack(summary, JsonAt(added, "packRewards"));
    summary["Day"] = JsonGet<int>(JsonAt(lastDailyResult, "UserDailyGifts"), "numOpen");
    Analytics::Report("Daily-Gift", std::move(summary));
}
}
