/*
 * Builds the clients over one shared transport, advances them once a frame, and keeps the device
 * id in a file of the data folder.
 */
#include "services/Services.hpp"

#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "protocol/Secrets.hpp"

namespace Ferrowind
{
namespace
{
std::string LoadDeviceId(const std::filesystem::path& file)
{
    if (!exists(file))
        Files::WriteAtomically(file, Secrets::NewToken());

    // Making a new id in place of a damaged one would silently open an empty account.
    std::string id(Strings::Trim(Files::Read(file)));
    // Only the length is compared, with that of a throwaway token.
    if (id.size() != Secrets::NewToken().size())
        throw std::runtime_error(file.string() + " is damaged. Restore it, or remove it to start as a new device.");
    return id;
}
}

// The clients hold references to the transport, so that member is declared before them. They need
// this-> because the parameter of the same name has been moved from and is null.
Services::Services(ClientSettings settings, std::unique_ptr<Transport> transport,
                   const std::filesystem::path& dataFolder)
    : settings(std::move(settings)),
      deviceId(LoadDeviceId(dataFolder / "device-id")),
      transport(std::move(transport)),
      backend(*this->transport),
      push(*this->transport),
      relay(*this->transport),
      reports(dataFolder / "analytics.jsonl")
{
}

void Services::Poll(float seconds)
{
    // Comes first, so that the updates below can read in the same frame what this brings in.
    transport->Poll();
    push.Update(seconds);
    relay.Update(seconds);
}

std::string Services::DeviceFingerprint() const
{
    return Secrets::Fingerprint(deviceId);
}
}
