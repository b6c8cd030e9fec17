#pragma once

#include "protocol/Relay.hpp"
#include "server/Channel.hpp"
#include "server/Context.hpp"
#include "server/fights/OnlineFights.hpp"

#include <list>
#include <unordered_map>

namespace Ferrowind::Server
{
/// Pairs players in rooms of two and passes their events on. It knows who sent each event and who met whom, and keeps a
/// record of what each side said of its fight, from which the fight is settled.
class RelayHub final : public Channel
{
public:
    explicit RelayHub(Context& server) : server(server) {}

    void OnOpen(Peer& peer) override;
    void OnMessage(Peer& peer, std::string_view text) override;
    void OnClose(Peer& peer) override;
    void Tick() override;

private:
    struct Room;

    struct Guest
    {
        Peer* peer = nullptr;
        DateTime lastHeard;
        float allowance = 0; ///< The messages that it may still send at once.
        bool dismissed = false;
        Relay::Player player;
        std::string appId;
        std::string token;  ///< The relay token that let it in, which ends with its session.
        std::string avatar; ///< The avatar that the server let it in with.
        std::shared_ptr<Room> room;
    };

    /// A room takes its second player only once: after that nobody replaces one who leaves.
    struct Room
    {
        std::array<std::string, 3> realm;
        std::optional<std::string> name;
        Relay::RoomProperties properties;
        std::vector<Guest*> guests;
        std::vector<std::string> cache;
        bool waiting = true;
        std::shared_ptr<RoomRecord> record; ///< Once it is full.
    };

    bool SpendAllowance(Guest& guest) const;
    bool HasLiveSession(const std::string& account, const std::string& appId, const std::string& token) const;
    void Admit(Guest& guest, const Relay::Join& join);
    Guest* FindWaiting(const std::string& account) const;
    /// Null when the join names a room that is not its to enter.
    std::shared_ptr<Room> FindOrOpenRoom(const Relay::Join& join, int level);
    bool IsChallenge(const Room& room, const std::string& account) const;
    void Seat(Guest& guest, const std::shared_ptr<Room>& room);
    void Pass(Guest& sender, Relay::Event event);
    void Dismiss(Guest& guest, std::string reason);
    void Leave(Guest& guest);

    Context& server;
    std::unordered_map<Peer*, Guest> guests;
    std::list<std::shared_ptr<Room>> waitingRooms; ///< Oldest first.
    DateTime nextSessionCheck;
    static constexpr std::size_t sessionCheckSlices = 20;
    std::size_t sessionCheckSlice = 0;
};
}
