/*
 * Reads the operator's settings and checks them before a server uses them, so that later code can
 * count on positive limits and a usable version. LoadEmbedded goes through the same Load and then
 * changes what differs for a server inside the game. FightLimits turns the pacing share into a
 * least duration.
 */
#include "server/Settings.hpp"

#include "protocol/SettingsFile.hpp"
#include "records/AccountRules.hpp"
#include "server/network/Listener.hpp"

namespace Ferrowind::Server
{
std::chrono::milliseconds FightLimits::Shortest(std::span<const Pacing::ShownRound> rounds) const
{
    // The product is cut to whole milliseconds: a shortest fight of 8001 ms at a share of 0.75
    // gives 6000 ms.
    const auto shortest = static_cast<double>(Pacing::ShortestFight(rounds).count());
    return std::chrono::milliseconds(static_cast<std::int64_t>(shortest * pacingShare));
}

Settings Settings::Load(const std::filesystem::path& contentFolder, const std::filesystem::path& own)
{
    auto settings = ReadSettings<Settings>(contentFolder / "Settings/server.toml", own);
    const std::string& version = settings.requiredVersion;
    CheckSetting(!settings.titleIds.empty(), "titleIds", "must name a title");
    CheckSetting(!settings.webApiKey.empty(), "webApiKey", "must not be empty");
    CheckSetting(!settings.uploadKey.empty(), "uploadKey", "must not be empty");
    // Only digits and dots may appear, so "1.2.0" passes and "v1.2" does not.
    CheckSetting(!version.empty() && version.find_first_not_of("0123456789.") == std::string::npos, "requiredVersion",
                 "must be a version such as \"1.2.0\"");
    CheckSetting(settings.country.empty() || AccountRules::LooksLikeCountryCode(settings.country), "country",
                 "must be two capital letters, or empty");
    CheckSetting(settings.idleSeconds > 0, "idleSeconds", "must be at least 1");
    // Only the first entry spells out its pair: the loop takes its element type from that one, and
    // the bare braces after it convert to it.
    for (const auto& [name, value] : {std::pair{"connectionsPerSource", settings.connectionsPerSource},
                                      {"accountsPerSourcePerHour", settings.accountsPerSourcePerHour},
                                      {"accountsPerHourInAll", settings.accountsPerHourInAll},
                                      {"passwordChecksPerSource", settings.passwordChecksPerSource},
                                      {"guessesPerAccountPerHour", settings.guessesPerAccountPerHour},
                                      {"sessionDays", settings.sessionDays},
                                      {"pictureMegabytesPerAccount", settings.pictureMegabytesPerAccount},
                                      {"pictureMegabytesPerSourcePerDay", settings.pictureMegabytesPerSourcePerDay},
                                      {"pictureMegabytesInAll", settings.pictureMegabytesInAll}})
        CheckSetting(value > 0, name, "must be at least 1");
    CheckSetting(settings.fights.shortestLessonSeconds >= 0, "fights.shortestLessonSeconds", "must not be negative");
    // At 0 the least duration is zero and holds no fight back; at 1 it is the full shortest
    // pacing. A NaN fails both comparisons, so it is refused too.
    CheckSetting(settings.fights.pacingShare >= 0 && settings.fights.pacingShare <= 1, "fights.pacingShare",
                 "must be from 0 to 1");
    // A default DateTime counts as no date. Portuguese may be left out, because Wording::In falls
    // back to the English text.
    for (const NewsSetting& item : settings.news)
        CheckSetting(item.date != DateTime() && !item.title.en.empty(), "news", "needs a date and an English title");
    return settings;
}

Settings Settings::LoadEmbedded(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder)
{
    const auto own = dataFolder / "server.toml";
    // A missing file becomes the empty path, which Load takes as no changes to the shipped
    // settings.
    Settings settings = Load(contentFolder, exists(own) ? own : "");
    // Set after Load, so the file in the data folder cannot turn it off. The session length below
    // is overridden likewise, while a public address from the file is kept.
    settings.allowStandInSignIn = true;
    // Nobody else reaches it, and a game that sleeps for long must find its session again.
    settings.sessionDays = std::numeric_limits<int>::max() / 2;
    // A recovery link works when a stand-alone server is started on this folder.
    if (settings.publicAddress.empty())
        settings.publicAddress = "http://" + ListenerOptions().address;
    return settings;
}
}
