/*
 * Fetches the rule documents from the server and publishes them only when the needed ones are
 * there and the win-lose rules show no faults.
 */
#include "game/match/RuleManager.hpp"

#include "game/backend/ServerCall.hpp"
#include "texts/rule.hpp"

namespace Ferrowind
{
Routine RuleManager::InitializeCR()
{
    // The check fills this copy, so `rulesData` stays as it was until an answer has passed.
    const auto read = std::make_shared<RuleData>();
    co_await ServerCall("GetTitleData", {{"Keys", RuleUtil::documentKeys}})
        .OrQuit(Texts::rule::get_rules_fail_token)
        .Check([read](const Json& result) {
            const auto documents = JsonGet<OrderedMap<std::string, std::string>>(result, "Data");
            *read = RuleUtil::ReadAll({documents.begin(), documents.end()});
            if (!RuleUtil::MissingDocuments(*read).empty())
                return false;
            // Must follow the test for missing documents, as `winLoseRules` is dereferenced here.
            const std::vector<std::string> faults = RuleUtil::WinLoseFaults(*read->winLoseRules);
            for (const std::string& fault : faults)
                Log::Warning("RuleManager: WinLoseRules: {}", fault);
            return faults.empty();
        });
    rulesData = *read;
}
}
