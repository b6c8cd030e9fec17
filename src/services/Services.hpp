#pragma once

#include "services/AdServices.hpp"
#include "services/BackendClient.hpp"
#include "services/ClientSettings.hpp"
#include "services/PushClient.hpp"
#include "services/RelayClient.hpp"
#include "services/ReportLog.hpp"

namespace Ferrowind
{
/// Everything that the game reaches beyond its own device.
class Services
{
public:
    Services(ClientSettings settings, std::unique_ptr<Transport> transport, const std::filesystem::path& dataFolder);

    /// Hands over the answers that have arrived. Call once a frame.
    void Poll(float seconds);

    const ClientSettings& Settings() const { return settings; }
    BackendClient& Backend() { return backend; }
    PushClient& Push() { return push; }
    RelayClient& GetRelay() { return relay; }
    AdServices& Ads() { return ads; }
    const ReportLog& Reports() const { return reports; }
    /// For web requests and further sockets.
    Transport& Network() { return *transport; }

    /// This installation's secret: whoever has it can sign in as its player. It goes into sign-ins only.
    const std::string& DeviceId() const { return deviceId; }
    /// What names this device everywhere else.
    std::string DeviceFingerprint() const;

private:
    ClientSettings settings;
    std::string deviceId;
    std::unique_ptr<Transport> transport;
    BackendClient backend;
    PushClient push;
    RelayClient relay;
    AdServices ads;
    ReportLog reports;
};
}
