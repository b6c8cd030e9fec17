#include "game/backend/NewsManager.hpp"

#include "base/Strings.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/core/EventUtil.hpp"
#include "texts/news.hpp"

namespace Ferrowind
{
namespace
{
std::string StampOf(const NewsItem& item)
{
    return FormatDate(item.timestamp, "dd-MM-yyyy-HH-mm");
}
}

void NewsManager::OnCreate()
{
    EventUtil::Language::OnLanguageChange.Subscribe(this, &NewsManager::OnLanguageChange);
}

Routine NewsManager::GetNewsCR()
{
    const BackendReply reply = co_await ServerCall("GetTitleNews").OrQuit(Texts::news::failed_get_news);
    gameNews = reply.Get<std::vector<NewsItem>>("News");
    std::ranges::stable_sort(gameNews, std::greater(), &NewsItem::timestamp);
}

// A later stamp always has some greater part, and the same stamp has none.
bool NewsManager::ShowFirstTime() const
{
    if (gameNews.empty())
        return true;
    const auto seen = Strings::Split(gameNewsVersion, '-');
    const auto newest = Strings::Split(StampOf(gameNews.front()), '-');
    return !std::ranges::equal(seen, newest, [](const std::string& seenPart, const std::string& newestPart) {
        return Numbers::ParseInteger(seenPart) >= Numbers::ParseInteger(newestPart);
    });
}

void NewsManager::UpdateGameNews()
{
    if (gameNews.empty())
        return;
    const std::string stamp = StampOf(gameNews.front());
    ServerCall("UpdateUserData", {{"Data", {{"news", stamp}}}})
        .RetrySilently("UpdateGameNews")
        .Apply([this, stamp](const Json&) { gameNewsVersion = stamp; })
        .Start();
}
}
