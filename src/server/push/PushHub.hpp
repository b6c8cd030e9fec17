#pragma once

#include "protocol/Push.hpp"
#include "records/DateTime.hpp"
#include "server/Channel.hpp"

#include <unordered_map>

namespace Ferrowind::Server
{
/// The devices that are listening for pushes, by the fingerprint of the token that each sent. Only a token that a
/// device in a live session of its account has saved opens a line, and the line ends with that session.
class PushHub final : public Channel
{
public:
    /// Whether a live session holds the push token of this fingerprint.
    using SessionCheck = std::function<bool(const std::string& fingerprint)>;

    PushHub(std::function<DateTime()> clock, SessionCheck isSaved)
        : clock(std::move(clock)), isSaved(std::move(isSaved))
    {
    }

    bool IsListening(const std::string& fingerprint) const { return listeners.contains(fingerprint); }

    /// Does nothing when that device is not listening.
    void Send(const std::string& fingerprint, const PushMessage& message);

    void OnOpen(Peer& peer) override;
    void OnMessage(Peer& peer, std::string_view token) override;
    void OnClose(Peer& peer) override;
    void Tick() override;

private:
    std::function<DateTime()> clock;
    SessionCheck isSaved;
    DateTime nextCheck;
    static constexpr std::size_t checkSlices = 20;
    std::size_t checkSlice = 0;
    std::unordered_map<Peer*, DateTime> tokenDueBy;
    std::unordered_map<Peer*, std::string> fingerprints;
    std::unordered_map<std::string, Peer*> listeners;
};
}
