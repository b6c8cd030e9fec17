// What is the same for every player: the operator's notices, the clock, the rules and the catalogues.

#include "protocol/News.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/dispatch/Functions.hpp"

namespace Ferrowind::Server
{
namespace
{
Json VerifyVersionUpdate(Call& call)
{
    return {{"version", call.settings.requiredVersion}};
}

Json VerifyDown(Call& call)
{
    return {{"down", call.settings.maintenance}};
}

Json GetTime(Call& call)
{
    return {{"Time", ToIso(call.now)}};
}

/// The seasons end with June and with December. Months count from 0 here.
Json SessionDates(Call&)
{
    return {{"dateS1", 30}, {"monthS1", 5}, {"dateS2", 31}, {"monthS2", 11}};
}

Json GetTitleNews(Call& call)
{
    const std::string language = Accounts::Language(call.db, call.account);
    Json news = Json::array();
    for (const NewsSetting& item : call.settings.news)
        news.push_back(
            NewsItem{std::to_string(news.size()), item.title.In(language), item.body.In(language), item.date});
    return {{"News", news}};
}

/// The documents asked for, each as JSON text. Unknown keys are left out.
Json GetTitleData(Call& call)
{
    Json documents = Json::object();
    for (const auto& key : call.Arg<std::vector<std::string>>("Keys"))
    {
        if (call.data.titleData.contains(key))
            documents[key] = call.data.titleData.at(key);
        else if (key == "en_US" || key == "pt_BR")
            documents[key] = "{}"; // No text of the game's own is replaced.
    }
    return {{"Data", documents}};
}

template <std::string GameData::* catalogue>
std::string GetCatalog(Call& call)
{
    return call.data.*catalogue;
}

const RegisterFunctions functions({
    {"verifyVersionUpdate", VerifyVersionUpdate},
    {"verifyDown", VerifyDown},
    {"sessionDates", SessionDates},
    {"GetTime", GetTime},
    {"GetTitleNews", GetTitleNews},
    {"GetTitleData", GetTitleData},
    {"getCardCatalog", GetCatalog<&GameData::cardCatalogJson>},
    {"getAvatarCatalog", GetCatalog<&GameData::avatarCatalogJson>},
    {"getProductCatalog", GetCatalog<&GameData::productCatalogJson>},
});
}
}
