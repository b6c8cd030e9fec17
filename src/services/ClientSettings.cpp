/*
 * Reads the shipped settings together with the data folder's own, and checks addresses and the
 * certificate file here, so that a bad value shows at load and not at the first request.
 */
#include "services/ClientSettings.hpp"

#include "protocol/SettingsFile.hpp"
#include "services/network/Url.hpp"

namespace Ferrowind
{
namespace
{
void CheckAddress(std::string_view name, const std::string& address)
{
    // An empty address or a bare path stands for our own server and skips the URL check.
    const bool onOurServer = address.empty() || address.starts_with('/');
    CheckSetting(onOurServer || Url::ParseSafe(address), name, "must be an https address, or http on this machine");
    // A lone "/" passes the check above but fails here.
    CheckSetting(!address.ends_with('/'), name, "must not end in a slash");
}
}

ClientSettings ClientSettings::Load(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder)
{
    const auto own = dataFolder / "game.toml";
    auto settings = ReadSettings<ClientSettings>(contentFolder / "Settings/game.toml", exists(own) ? own : "");
    CheckAddress("serverAddress", settings.serverAddress);
    CheckAddress("storageAddress", settings.storageAddress);
    CheckAddress("webHostAddress", settings.webHostAddress);
    CheckAddress("live.webApiAddress", settings.live.webApiAddress);
    CheckAddress("preview.webApiAddress", settings.preview.webApiAddress);
    CheckSetting(settings.caFile.empty() || std::filesystem::exists(settings.caFile), "caFile", "names no file");
    return settings;
}
}
