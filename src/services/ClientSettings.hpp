#pragma once

#include "records/Fields.hpp"

#include <filesystem>
#include <string>

namespace Ferrowind
{
/// The settings that differ between the live and the development environment.
struct EnvironmentSettings
{
    std::string webApiAddress;
    std::string relayAppId;
    std::string recoveryTemplateId;

    JSON_FIELDS(webApiAddress, relayAppId, recoveryTemplateId)
};

/// The game's settings; content/files/Settings/game.toml explains each.
struct ClientSettings
{
    std::string serverAddress;
    std::string caFile;
    std::string titleId;
    std::string liveTitleId;
    std::string storageAddress;
    std::string webHostAddress;
    std::string storePageAddress;
    std::string webApiKey;
    std::string uploadKey;
    std::string pictureUploadKey; ///< The picture tool's, for theme pictures; a game has none.
    std::string migrationKey;
    bool pushMessaging = true; ///< The device offers the push-messaging service.
    EnvironmentSettings live;
    EnvironmentSettings preview;

    JSON_FIELDS(serverAddress, caFile, titleId, liveTitleId, storageAddress, webHostAddress, storePageAddress,
                webApiKey, uploadKey, pictureUploadKey, migrationKey, pushMessaging, live, preview)

    bool IsLive() const { return !titleId.empty() && titleId == liveTitleId; }
    const EnvironmentSettings& Environment() const { return IsLive() ? live : preview; }

    /// The shipped settings, changed by "game.toml" in the data folder when there is one.
    static ClientSettings Load(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder);
};
}
