#pragma once

#include "fight/Pacing.hpp"
#include "records/DateTime.hpp"
#include "records/Fields.hpp"

#include <filesystem>
#include <vector>

namespace Ferrowind::Server
{
/// A text in the game's two languages.
struct Wording
{
    std::string en;
    std::string pt;

    const std::string& In(std::string_view language) const { return language == "pt" && !pt.empty() ? pt : en; }

    JSON_FIELDS(en, pt)
};

struct NewsSetting
{
    DateTime date;
    Wording title;
    Wording body;

    JSON_FIELDS(date, title, body)
};

/// How quickly fights and lessons can be played, to hold what the games report to.
struct FightLimits
{
    /// The share of the game's own shortest pacing that a fight that the server plays again, or that the relay saw, is
    /// held to.
    float pacingShare = 0;
    int shortestLessonSeconds = 0;

    /// The least time in which the game can show a fight with these rounds, as this server holds it.
    std::chrono::milliseconds Shortest(std::span<const Pacing::ShownRound> rounds) const;

    JSON_FIELDS(pacingShare, shortestLessonSeconds)
};

/// The operator's settings; content/files/Settings/server.toml explains each.
struct Settings
{
    std::vector<std::string> titleIds;
    std::vector<std::string> relayAppIds;
    std::string webApiKey;
    std::string uploadKey;
    std::string pictureUploadKey; ///< The operator's alone; empty turns theme uploads off.
    std::string publicAddress;
    std::string requiredVersion;
    int revision = 0;
    bool maintenance = false;
    std::string country;
    bool allowStandInSignIn = false;
    int idleSeconds = 0;
    std::vector<NewsSetting> news;
    std::vector<std::string> reservedNames;
    FightLimits fights;

    // What one source, one account and the whole server may take.
    int connectionsPerSource = 0;
    int accountsPerSourcePerHour = 0;
    int accountsPerHourInAll = 0;
    int passwordChecksPerSource = 0;
    int guessesPerAccountPerHour = 0;
    int sessionDays = 0;
    int pictureMegabytesPerAccount = 0;
    int pictureMegabytesPerSourcePerDay = 0;
    int pictureMegabytesInAll = 0;

    JSON_FIELDS(titleIds, relayAppIds, webApiKey, uploadKey, pictureUploadKey, publicAddress, requiredVersion, revision,
                maintenance, country, allowStandInSignIn, idleSeconds, news, reservedNames, connectionsPerSource,
                accountsPerSourcePerHour, accountsPerHourInAll, guessesPerAccountPerHour, passwordChecksPerSource,
                sessionDays, pictureMegabytesPerAccount, pictureMegabytesPerSourcePerDay, pictureMegabytesInAll, fights)

    /// The shipped settings, changed by the operator's file unless that path is empty.
    static Settings Load(const std::filesystem::path& contentFolder, const std::filesystem::path& own = {});

    /// For the server inside the game: changed by "server.toml" in the game's data folder, when there is one.
    static Settings LoadEmbedded(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder);
};
}
