#pragma once

#include "protocol/Push.hpp"
#include "records/DateTime.hpp"
#include "server/Channel.hpp"

#include <unordered_map>

namespace Ferrowind::Server
{
/// The devices that are listening for pushes, by the fingerprint of the token that each sent. Only a token that a
/// device in a live session of its account has saved opens a line, and the line ends with that session. An account
/// keeps its newest few lines, enough for a device that takes over from another to be heard by that one.
class PushHub final : public Channel
{
public:
    /// The account whose live session holds the push token of this fingerprint; empty when none does.
    using SessionCheck = std::function<std::string(const std::string& fingerprint)>;

    static constexpr std::size_t linesPerAccount = 2;

    PushHub(std::function<DateTime()> clock, SessionCheck holderOf)
        : clock(std::move(clock)), holderOf(std::move(holderOf))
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
    struct Listening
    {
        std::string fingerprint;
        std::string account;
    };

    /// Takes the line off the lists, when it is there.
    void Forget(Peer& peer);

    std::function<DateTime()> clock;
    SessionCheck holderOf;
    DateTime nextCheck;
    static constexpr std::size_t checkSlices = 20;
    std::size_t checkSlice = 0;
    std::unordered_map<Peer*, DateTime> tokenDueBy;
    std::unordered_map<Peer*, Listening> lines;
    std::unordered_map<std::string, Peer*> listeners;
    std::unordered_map<std::string, std::vector<Peer*>> byAccount; ///< Oldest first.
};
}
