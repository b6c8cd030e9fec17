#include "server/push/PushHub.hpp"

#include "protocol/Secrets.hpp"
#include "records/Json.hpp"

namespace Ferrowind::Server
{
namespace
{
/// A device sends its token as soon as the line is up.
constexpr std::chrono::seconds tokenPatience(5);

/// Devices make their tokens as the server makes its own: 32 hexadecimal digits.
bool LooksLikeToken(std::string_view token)
{
    constexpr std::size_t tokenSize = 32;
    return token.size() == tokenSize && std::ranges::all_of(token, [](unsigned char letter) {
               return std::isdigit(letter) != 0 || (letter >= 'a' && letter <= 'f');
           });
}
}

void PushHub::Send(const std::string& fingerprint, const PushMessage& message)
{
    if (const auto found = listeners.find(fingerprint); found != listeners.end())
        found->second->Send(DumpJson(message));
}

void PushHub::OnOpen(Peer& peer)
{
    tokenDueBy[&peer] = clock() + tokenPatience;
}

void PushHub::OnMessage(Peer& peer, std::string_view token)
{
    if (tokenDueBy.erase(&peer) == 0 || !LooksLikeToken(token))
    {
        peer.Close();
        return;
    }
    fingerprints[&peer] = Secrets::Fingerprint(token);
    listeners[fingerprints[&peer]] = &peer;
    peer.Send(std::string(pushGreeting));
}

void PushHub::OnClose(Peer& peer)
{
    tokenDueBy.erase(&peer);
    // A device that came back may have done so before its old line was missed.
    if (const auto found = listeners.find(fingerprints[&peer]); found != listeners.end() && found->second == &peer)
        listeners.erase(found);
    fingerprints.erase(&peer);
}

void PushHub::Tick()
{
    for (const auto& [peer, due] : tokenDueBy)
    {
        if (clock() > due)
            peer->Close();
    }
}
}
