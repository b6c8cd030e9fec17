#include "game/match/RuleManager.hpp"

#include "game/backend/ServerCall.hpp"
#include "texts/rule.hpp"

namespace Ferrowind
{
Routine RuleManager::InitializeCR()
{
    const auto read = std::make_shared<RuleData>();
    co_await ServerCall("GetTitleData", {{"Keys", RuleUtil::documentKeys}})
        .OrQuit(Texts::rule::get_rules_fail_token)
        .Check([read](const Json& result) {
            const auto documents = JsonGet<OrderedMap<std::string, std::string>>(result, "Data");
            *read = RuleUtil::ReadAll({documents.begin(), documents.end()});
            return RuleUtil::MissingDocuments(*read).empty();
        });
    rulesData = *read;
}
}
