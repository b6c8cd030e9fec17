#include "server/push/PushHub.hpp"

#include "protocol/Secrets.hpp"
#include "records/Json.hpp"

namespace Ferrowind::Server
{
namespace
{
/// A device sends its token as soon as the line is up.
constexpr std::chrono::seconds tokenPatience(5);

/// How often the lines are held to their sessions, which may end by age, by another device or by a new password.
constexpr std::chrono::seconds sessionCheckInterval(5);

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

// A line that shows anything but a saved token is cut at once, so that it frees its connection.
void PushHub::OnMessage(Peer& peer, std::string_view token)
{
    if (tokenDueBy.erase(&peer) == 0 || !LooksLikeToken(token))
    {
        peer.Cut();
        return;
    }
    std::string fingerprint = Secrets::Fingerprint(token);
    std::string account = holderOf(fingerprint);
    if (account.empty())
    {
        peer.Cut();
        return;
    }
    // One line for each device: one that came back replaces the one that it left behind.
    if (const auto found = listeners.find(fingerprint); found != listeners.end())
    {
        Peer& left = *found->second;
        Forget(left);
        left.Cut();
    }
    // The newest lines of an account replace its oldest, which hears no more than that it ends.
    std::vector<Peer*>& own = byAccount[account];
    if (own.size() >= linesPerAccount)
    {
        Peer& oldest = *own.front();
        Forget(oldest);
        oldest.Close();
    }
    own.push_back(&peer);
    listeners[fingerprint] = &peer;
    lines[&peer] = {std::move(fingerprint), std::move(account)};
    peer.Send(std::string(pushGreeting));
}

void PushHub::OnClose(Peer& peer)
{
    tokenDueBy.erase(&peer);
    Forget(peer);
}

void PushHub::Forget(Peer& peer)
{
    const auto line = lines.find(&peer);
    if (line == lines.end())
        return;
    listeners.erase(line->second.fingerprint);
    const auto own = byAccount.find(line->second.account);
    std::erase(own->second, &peer);
    if (own->second.empty())
        byAccount.erase(own);
    lines.erase(line);
}

void PushHub::Tick()
{
    const DateTime now = clock();
    for (auto due = tokenDueBy.begin(); due != tokenDueBy.end();)
    {
        Peer* peer = due->first;
        if (now > due->second)
        {
            due = tokenDueBy.erase(due);
            peer->Cut();
        }
        else
        {
            ++due;
        }
    }
    // A few lines each time, so that many devices cost each tick little; each is checked every few seconds.
    if (now < nextCheck && nextCheck - now <= sessionCheckInterval)
        return;
    nextCheck = now + std::chrono::milliseconds(sessionCheckInterval) / checkSlices;
    std::vector<Peer*> ended;
    std::size_t index = 0;
    for (const auto& [fingerprint, peer] : listeners)
    {
        if (index++ % checkSlices == checkSlice && holderOf(fingerprint).empty())
            ended.push_back(peer);
    }
    for (Peer* peer : ended)
    {
        Forget(*peer);
        peer->Close();
    }
    checkSlice = (checkSlice + 1) % checkSlices;
}
}
