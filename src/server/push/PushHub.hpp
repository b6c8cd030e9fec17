#pragma once

#include "protocol/Push.hpp"
#include "records/DateTime.hpp"
#include "server/Channel.hpp"

#include <unordered_map>

namespace Ferrowind::Server
{
/// The devices that are listening for pushes, by the fingerprint of the token that each sent.
class PushHub final : public Channel
{
public:
    explicit PushHub(std::function<DateTime()> clock) : clock(std::move(clock)) {}

    bool IsListening(const std::string& fingerprint) const { return listeners.contains(fingerprint); }

    /// Does nothing when that device is not listening.
    void Send(const std::string& fingerprint, const PushMessage& message);

    void OnOpen(Peer& peer) override;
    void OnMessage(Peer& peer, std::string_view token) override;
    void OnClose(Peer& peer) override;
    void Tick() override;

private:
    std::function<DateTime()> clock;
    std::unordered_map<Peer*, DateTime> tokenDueBy;
    std::unordered_map<Peer*, std::string> fingerprints;
    std::unordered_map<std::string, Peer*> listeners;
};
}
