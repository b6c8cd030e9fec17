#pragma once

#include "game/core/Manager.hpp"
#include "protocol/News.hpp"

namespace Ferrowind
{
/// The game's news, and whether the player has seen the latest.
class NewsManager : public Manager<NewsManager>
{
public:
    Routine InitializeCR() { return GetNewsCR(); }

    /// Newest first.
    const std::vector<NewsItem>& GameNews() const { return gameNews; }

    /// Whether the news dialog is to open by itself.
    bool ShowFirstTime() const;

    /// Saves the newest item as seen.
    void UpdateGameNews();

    /// The stamp of the newest item seen, "dd-MM-yyyy-HH-mm"; the player manager sets it from the user data "news".
    std::string gameNewsVersion;

    /// Set when the dialog has opened by itself, until the home screen has marked its button.
    bool gameNewsnotification = false;

private:
    void OnCreate() override;
    void OnLanguageChange() { StartTask(GetNewsCR()); }
    Routine GetNewsCR();

    std::vector<NewsItem> gameNews;
};
}
