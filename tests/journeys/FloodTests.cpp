// A stand-alone server with few file descriptors, flooded from one address of this machine while others sign in.

#include "records/Json.hpp"

#include "testing/Folders.hpp"
#include "testing/Process.hpp"
#include <fmt/format.h>

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <list>
#include <optional>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Ferrowind::Testing
{
namespace
{
using namespace std::chrono_literals;

/// A connection to the port from the given address of this machine; -1 when it cannot be made.
int Connect(const char* from, std::uint16_t port)
{
    const int line = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{AF_INET, 0, {}};
    inet_pton(AF_INET, from, &source.sin_addr);
    const sockaddr_in target{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (bind(line, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(line, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0)
    {
        close(line);
        return -1;
    }
    return line;
}

bool Write(int line, std::string_view bytes)
{
    return send(line, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

/// A text message as a client sends it, masked with a key of zeros.
std::string TextFrame(std::string_view text)
{
    return std::string{'\x81', static_cast<char>(0x80 | text.size()), 0, 0, 0, 0} + std::string(text);
}

/// Whether the server has closed the line, after all that it sent before.
bool IsClosed(int line)
{
    char buffer[4096];
    while (true)
    {
        const auto size = recv(line, buffer, sizeof buffer, MSG_DONTWAIT);
        if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return false;
        if (size <= 0)
            return true;
    }
}

/// All that comes back until it holds the text (when there is one), the server hangs up or the time is up.
std::string ReadUntil(int line, std::string_view text, std::chrono::steady_clock::time_point deadline)
{
    std::string answer;
    for (char buffer[4096];
         (text.empty() || answer.find(text) == std::string::npos) && std::chrono::steady_clock::now() < deadline;)
    {
        pollfd ready{line, POLLIN, 0};
        if (poll(&ready, 1, 50) == 0)
            continue;
        const auto size = read(line, buffer, sizeof buffer);
        if (size <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(size));
    }
    return answer;
}

/// All that comes back until the server hangs up or the time is up.
std::string ReadAll(int line, std::chrono::steady_clock::time_point deadline)
{
    return ReadUntil(line, {}, deadline);
}

/// Answers the server's pings on a push line, as a game's socket does, and adds the text messages that come to
/// `heard`; false once the server has closed it.
bool AnswerPings(int line, std::string& pending, std::string* heard = nullptr)
{
    char buffer[4096];
    while (true)
    {
        const auto size = recv(line, buffer, sizeof buffer, MSG_DONTWAIT);
        if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (size <= 0)
            return false;
        pending.append(buffer, static_cast<std::size_t>(size));
    }
    // The server's frames are unmasked, and its pings short.
    while (pending.size() >= 2 && pending.size() >= 2 + static_cast<std::size_t>(pending[1] & 0x7f))
    {
        const auto length = static_cast<std::size_t>(pending[1] & 0x7f);
        if ((pending[0] & 0x0f) == 0x9)
        {
            const std::string payload = pending.substr(2, length);
            Write(line, std::string{'\x8a', static_cast<char>(0x80 | length), 0, 0, 0, 0} + payload);
        }
        else if ((pending[0] & 0x0f) == 0x1 && heard)
        {
            heard->append(pending, 2, length);
        }
        pending.erase(0, 2 + length);
    }
    return true;
}

std::string CallRequest(std::string_view function, const Json& arguments, std::string_view session = {},
                        bool keepAlive = false)
{
    const std::string body = DumpJson({{"arguments", arguments}});
    return fmt::format("POST /call/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n{}"
                       "{}Content-Length: {}\r\n\r\n{}",
                       function, session.empty() ? "" : fmt::format("Authorization: Bearer {}\r\n", session),
                       keepAlive ? "" : "Connection: close\r\n", body.size(), body);
}

/// One answer on a line that stays open: its headers and as much body as they announce.
std::string ReadAnswer(int line, std::chrono::steady_clock::time_point deadline)
{
    std::string answer = ReadUntil(line, "\r\n\r\n", deadline);
    const std::size_t end = answer.find("\r\n\r\n");
    const std::size_t length = answer.find("Content-Length: ");
    if (end == std::string::npos || length == std::string::npos)
        return answer;
    const std::size_t size = std::stoul(answer.substr(length + 16));
    char buffer[4096];
    while (answer.size() < end + 4 + size && std::chrono::steady_clock::now() < deadline)
    {
        pollfd ready{line, POLLIN, 0};
        if (poll(&ready, 1, 50) == 0)
            continue;
        const auto read = recv(line, buffer, sizeof buffer, 0);
        if (read <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(read));
    }
    return answer;
}

/// A function's answer to a request from the given address on a line of its own.
Json Call(const char* from, std::uint16_t port, std::string_view function, const Json& arguments,
          std::string_view session = {})
{
    const int line = Connect(from, port);
    Write(line, CallRequest(function, arguments, session));
    const std::string answer = ReadAll(line, std::chrono::steady_clock::now() + 5s);
    close(line);
    const std::size_t body = answer.find("\r\n\r\n");
    return body == std::string::npos ? Json() : ParseJson(answer.substr(body + 4));
}

std::string SignInRequest(std::string_view device, bool keepAlive = false)
{
    return CallRequest(
        "SignInWithCustomId",
        {{"TitleId", "D0DU1"}, {"CustomId", "a-device-of-its-own-" + std::string(device)}, {"CreateAccount", true}}, {},
        keepAlive);
}

/// How soon a game must be answered however the server is flooded. The sanitizers' build, which checks the server's
/// memory under the same floods, does the same work several times slower, and is given longer.
#if defined(__has_feature) && __has_feature(address_sanitizer)
constexpr auto answerTime = 5s;
#else
constexpr auto answerTime = 2s;
#endif

/// Why a connection from the given address could not be made, or nothing when it was.
std::string ConnectFailure(int line)
{
    return line >= 0 ? std::string() : fmt::format(", which could not connect ({})", std::strerror(errno));
}

/// A game's requests from one address. Every other one goes over a line kept open from the last, as a game's do, which
/// opens a new one when the server has let that go, and tries once more on a new one when the old one closes under its
/// request.
class Game
{
public:
    /// The request that it makes the given time, kept alive or not.
    using Asking = std::function<std::string(int count, bool keepAlive)>;

    Game(const char* from, std::uint16_t port, Asking asking) : from(from), port(port), asking(std::move(asking)) {}
    ~Game()
    {
        if (kept >= 0)
            close(kept);
    }
    Game(Game&& other) noexcept
        : from(other.from),
          port(other.port),
          asking(std::move(other.asking)),
          kept(std::exchange(other.kept, -1)),
          count(other.count)
    {
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    Game& operator=(Game&&) = delete;

    /// The answer to the next request, as much as came within `answerTime`, and how it went.
    std::pair<std::string, std::string> Ask()
    {
        const auto asked = std::chrono::steady_clock::now();
        const bool keepAlive = count % 2 == 1;
        const std::string request = asking(count, keepAlive);
        ++count;
        std::string answer;
        std::string failure;
        if (keepAlive && kept >= 0 && !IsClosed(kept) && Write(kept, request))
            answer = ReadAnswer(kept, asked + answerTime);
        if (answer.empty())
        {
            if (kept >= 0)
                close(std::exchange(kept, -1));
            const int line = Connect(from, port);
            failure = ConnectFailure(line);
            if (line >= 0 && Write(line, request))
                answer = keepAlive ? ReadAnswer(line, asked + answerTime) : ReadAll(line, asked + answerTime);
            if (keepAlive)
                kept = line;
            else if (line >= 0)
                close(line);
        }
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        return {answer, fmt::format("from {}{}, answered after {} ms{}", from, keepAlive ? ", kept alive" : "",
                                    took.count(), failure)};
    }

private:
    const char* from;
    std::uint16_t port;
    Asking asking;
    int kept = -1;
    int count = 0;
};

/// A game that signs in again and again from one address, to one of a few accounts.
Game SigningIn(const char* from, std::uint16_t port, int accounts)
{
    return {from, port, [from = std::string(from), accounts](int count, bool keepAlive) {
                return SignInRequest(fmt::format("{}-{}", from, count % accounts), keepAlive);
            }};
}

const auto answersASession = testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::HasSubstr("\"Session\""));

/// So many addresses of this machine, from 127.0.1.1 on, none of them the tests' own.
std::vector<std::string> Addresses(int count)
{
    std::vector<std::string> addresses;
    addresses.reserve(static_cast<std::size_t>(count));
    for (int address = 0; address < count; ++address)
        addresses.push_back(fmt::format("127.0.{}.{}", 1 + address / 250, 1 + address % 250));
    return addresses;
}

/// A stand-alone server that may open no more than 1,024 files, beside a test that may open as many as it is let.
struct SmallServer
{
    /// The connections that it lets be open at once: all but the files that it keeps for itself.
    static constexpr int places = 1024 - 64;

    SmallServer()
    {
        rlimit own{};
        getrlimit(RLIMIT_NOFILE, &own);
        own.rlim_cur = own.rlim_max;
        setrlimit(RLIMIT_NOFILE, &own);
        EXPECT_THAT(process.Await("open files allowed: "), testing::Not(testing::IsEmpty()));
        url = process.Await("listening on ");
        const rlimit files{1024, 1024};
        EXPECT_EQ(prlimit(process.Id(), RLIMIT_NOFILE, &files, nullptr), 0);
        port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    }

    TemporaryFolder folder;
    Process process{"dodu-server", {"--data", folder.Path(), "--listen", "127.0.0.1:0"}};
    std::string url;
    std::uint16_t port = 0;
};

/// A connection begun from the given address, without waiting for it to be taken; -1 when it cannot be begun.
int BeginConnect(const std::string& from, std::uint16_t port)
{
    const int line = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in source{AF_INET, 0, {}};
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    const sockaddr_in target{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (line < 0 || bind(line, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        (connect(line, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS))
    {
        if (line >= 0)
            close(line);
        return -1;
    }
    return line;
}

std::string Upgrade(std::string_view path)
{
    return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
                       path);
}

const std::string upgrade = Upgrade("/push");

enum class Attack
{
    MadeUpPushTokens,
    RefusedRelaySeats,
    IdleKeepAlives,
    AskingKeepAlives,
    TrickledHeaders,
    TrickledBodies,
    QueuedPasswords
};

/// How often each attacking connection sends its part again.
std::chrono::milliseconds Repeat(Attack attack)
{
    return attack == Attack::AskingKeepAlives ? 500ms : 2000ms;
}

/// What one attacking connection sends at first, and then again and again, the given time that the attack sends.
std::pair<std::string, std::string> Script(Attack attack, int count)
{
    switch (attack)
    {
    // The server reads a socket's first message only after it has answered the upgrade.
    case Attack::MadeUpPushTokens: return {upgrade, TextFrame("0123456789abcdef0123456789abcdef")};
    // The relay says why it refuses a seat, and then waits for an answer to its closing that never comes.
    case Attack::RefusedRelaySeats: return {Upgrade("/relay"), TextFrame("0{}\n")};
    case Attack::IdleKeepAlives: return {"GET /files/none HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", ""};
    // Each asked again before the server would let it go, so that its place is always fresh.
    case Attack::AskingKeepAlives:
        return {"GET /files/none HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
                "GET /files/none HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"};
    case Attack::TrickledHeaders: return {"GET /files/none HTTP/1.1\r\n", "X-A: b\r\n"};
    case Attack::TrickledBodies:
        return {"POST /call/GetTime HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                "Content-Length: 100000\r\n\r\n{",
                " "};
    // Each to an address of its own, so that no brake turns it away before its password is checked, and one on each
    // connection, which holds its place while it waits its turn.
    case Attack::QueuedPasswords: {
        const std::string body = fmt::format(
            R"({{"arguments": {{"TitleId": "D0DU1", "Email": "nobody{}@example.com", "Password": "a-guess-1"}}}})",
            count);
        const std::string request =
            fmt::format("POST /call/SignInWithEmail HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Content-Length: {}\r\n\r\n{}",
                        body.size(), body);
        return {request, ""};
    }
    }
    return {};
}

/// Holds as many connections of one kind as it can, up to so many from each address, opening new ones as the
/// server closes them, until the time is up. Beyond the places it keeps about 2,000 waiting to be taken, within the
/// 4,096 that the system queues for the server. Past that queue the system drops attempts, a player's as well as the
/// attack's, and each is sent again only a second later: no order of the server's can choose among attempts that it
/// never sees, and limiting their rate is the firewall's job.
class Flood
{
public:
    Flood(std::uint16_t port, Attack attack, std::vector<std::string> addresses, int perAddress)
        : port(port),
          attack(attack),
          repeats(!Script(attack, 0).second.empty()),
          addresses(std::move(addresses)),
          perAddress(perAddress)
    {
    }

    /// One round: sends what is due, and fills the places that the server freed.
    void Step()
    {
        AwaitChange();
        const auto now = std::chrono::steady_clock::now();
        const bool dueAgain = repeats && now - lastRepeat > Repeat(attack);
        if (dueAgain)
            lastRepeat = now;
        std::vector<int> held(addresses.size(), 0);
        for (Line& line : lines)
        {
            if (IsClosed(line.socket))
            {
                close(line.socket);
                line.socket = -1;
                ++closedByServer;
                continue;
            }
            if (!line.sent || dueAgain)
            {
                const auto [first, again] = Script(attack, ++sent);
                line.sent = Write(line.socket, line.sent ? again : first) || line.sent;
            }
            ++held[line.address];
        }
        std::erase_if(lines, [](const Line& line) { return line.socket < 0; });
        // One from each address in turn, so that every address holds its share when the bound is reached.
        for (bool opened = true; opened;)
        {
            opened = false;
            for (std::size_t turn = 0; turn < addresses.size() && std::ssize(lines) < maxHeld; ++turn)
            {
                const std::size_t address = std::exchange(next, (next + 1) % addresses.size());
                if (held[address] >= perAddress)
                    continue;
                const int socket = BeginConnect(addresses[address], port);
                if (socket < 0)
                    continue;
                lines.push_back({socket, false, address});
                ++held[address];
                opened = true;
            }
        }
    }

    ~Flood()
    {
        for (const Line& line : lines)
            close(line.socket);
    }

    int closedByServer = 0;

private:
    /// The system queues up to 4,096 connections for the server.
    static constexpr int maxHeld = SmallServer::places + 2048;

    /// Waits a moment for the server to answer or close a line, or for a new one to be made, rather than asking every
    /// line again at once.
    void AwaitChange()
    {
        std::vector<pollfd> waiting;
        waiting.reserve(lines.size());
        for (const Line& line : lines)
            waiting.push_back({line.socket, static_cast<short>(line.sent ? POLLIN : POLLOUT), 0});
        poll(waiting.data(), waiting.size(), 5);
    }

    std::uint16_t port;
    Attack attack;
    bool repeats; ///< Whether it sends anything after its first part.
    int sent = 0;
    std::vector<std::string> addresses;
    int perAddress;
    struct Line
    {
        int socket = -1;
        bool sent = false;
        std::size_t address = 0;
    };
    std::vector<Line> lines;
    std::size_t next = 0; ///< The address whose turn it is to open a connection.
    std::chrono::steady_clock::time_point lastRepeat;
};

/// A game that asks at its own pace while the server is flooded, each answer within `answerTime`.
struct Asker
{
    std::string who;
    Game game;
    testing::Matcher<const std::string&> answered;
    std::chrono::milliseconds every;
};

/// Every attack from one address with 1,200 connections, 248 with 64 each and 1,200 with one each, eight seconds each,
/// while the games ask and `meanwhile` runs between their turns.
void FloodEachWay(std::uint16_t port, const std::vector<Attack>& attacks, std::vector<Asker>& askers,
                  const std::function<void()>& meanwhile)
{
    std::vector<std::string> many;
    for (int address = 3; address <= 250; ++address)
        many.push_back(fmt::format("127.0.0.{}", address));
    const std::vector<std::pair<std::vector<std::string>, int>> sources{
        {{"127.0.0.3"}, 1200}, {many, 64}, {Addresses(1200), 1}};
    for (const Attack attack : attacks)
    {
        for (const auto& [addresses, perAddress] : sources)
        {
            const std::string row =
                fmt::format("attack {} from {} × {}", static_cast<int>(attack), addresses.size(), perAddress);
            Flood flood(port, attack, addresses, perAddress);
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::chrono::steady_clock::time_point> next(askers.size(), start);
            std::vector<int> asked(askers.size(), 0);
            while (std::chrono::steady_clock::now() - start < 8s)
            {
                flood.Step();
                meanwhile();
                for (std::size_t index = 0; index < askers.size(); ++index)
                {
                    if (std::chrono::steady_clock::now() < next[index])
                        continue;
                    Asker& asker = askers[index];
                    const auto [answer, how] = asker.game.Ask();
                    EXPECT_THAT(answer, asker.answered) << row << ", " << asker.who << " " << how;
                    ++asked[index];
                    next[index] = std::chrono::steady_clock::now() + asker.every;
                }
            }
            // Each turn takes at most the time that an answer may take, and then the game's pause.
            for (std::size_t index = 0; index < askers.size(); ++index)
                EXPECT_GE(asked[index], 8s / (answerTime + askers[index].every)) << row << ", " << askers[index].who;
            EXPECT_GT(flood.closedByServer, 0) << row << ": the attack had to take every place";
        }
    }
}

const std::vector<Attack> everyAttack{Attack::MadeUpPushTokens, Attack::RefusedRelaySeats, Attack::IdleKeepAlives,
                                      Attack::AskingKeepAlives, Attack::TrickledHeaders,   Attack::TrickledBodies,
                                      Attack::QueuedPasswords};

/// A game that has not signed in yet, asking for the version file every second, as a game does before it signs in.
Asker GameThatHasNotSignedIn(std::uint16_t port)
{
    return {"the game that has not signed in",
            Game("127.0.0.251", port,
                 [](int, bool keepAlive) {
                     return fmt::format(
                         "GET /files/versionbr/backend_version_prod_1.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n{}\r\n",
                         keepAlive ? "" : "Connection: close\r\n");
                 }),
            testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::Not(testing::EndsWith("\r\n\r\n"))), 1s};
}

// Under a small limit of open files, the server is flooded in each of seven ways that show nothing of who the attacker
// is. Sign-ins from another address, whose game keeps its push line open, still succeed within two seconds, as do the
// requests of a game that has not signed in, from an address of its own, and a fight between two games played
// meanwhile ends as a fight, not by a lost line.
TEST(Flood, OfConnectionsThatShowNothingGivesWayToPlayers)
{
    const SmallServer server;
    const std::string& url = server.url;
    const std::uint16_t port = server.port;

    std::list<Process> fighters;
    for (int seed = 1; seed <= 2; ++seed)
        fighters.emplace_back("dodu-fighter",
                              std::vector<std::string>{"--server", url, "--seed", std::to_string(seed)});
    for (Process& fighter : fighters)
        ASSERT_EQ(fighter.Await("online "), "true");

    // The fighters play from 127.0.0.1, the player signs in from 127.0.0.2, and the rest attack. The player's game
    // holds its push line open meanwhile, as a game does, which must count nothing against its address.
    const auto call = [&](std::string_view function, const Json& arguments, std::string_view session = {}) {
        return Call("127.0.0.2", port, function, arguments, session);
    };
    const std::string token = "00112233445566778899aabbccddeeff";
    const Json signedIn = call("SignInWithCustomId",
                               {{"TitleId", "D0DU1"}, {"CustomId", "the-players-own-device"}, {"CreateAccount", true}});
    const std::string session = JsonText(signedIn["result"]["Session"]);

    ASSERT_FALSE(call("saveToken", {{"Token", token}}, session).contains("error"));
    const int pushLine = Connect("127.0.0.2", port);
    Write(pushLine, upgrade);
    ASSERT_THAT(ReadUntil(pushLine, "\r\n\r\n", std::chrono::steady_clock::now() + 5s),
                testing::StartsWith("HTTP/1.1 101"));
    Write(pushLine, TextFrame(token));
    ASSERT_THAT(ReadUntil(pushLine, "listening", std::chrono::steady_clock::now() + 5s),
                testing::HasSubstr("listening"));
    std::string pushPending;
    bool pushHeld = true;
    std::vector<Asker> askers;
    askers.push_back({"the player's game", SigningIn("127.0.0.2", port, 4), answersASession, 500ms});
    askers.push_back(GameThatHasNotSignedIn(port));
    FloodEachWay(port, everyAttack, askers, [&] { pushHeld = pushHeld && AnswerPings(pushLine, pushPending); });

    EXPECT_TRUE(pushHeld && AnswerPings(pushLine, pushPending)) << "the player's push line stays";
    close(pushLine);
    for (Process& fighter : fighters)
    {
        const std::string end = fighter.Await("end ");
        EXPECT_THAT(end,
                    testing::AnyOf(testing::EndsWith(" Win"), testing::EndsWith(" Lose"), testing::EndsWith(" Draw")));
        EXPECT_THAT(end, testing::Not(testing::StartsWith("EndDisconnection")));
    }
}

// The places are full of keep-alives from one address each, each asked again twice a second. A game that has not
// signed in takes the last; its line idles longest, and gives way to a newcomer. The game's next connection still
// comes in, and so does one beside its idle line.
TEST(Flood, AGameWhoseIdleLineGaveWayComesBack)
{
    const SmallServer server;
    Flood flood(server.port, Attack::AskingKeepAlives, Addresses(SmallServer::places - 1), 1);
    Flood newcomer(server.port, Attack::AskingKeepAlives, {"127.0.0.250"}, 1);
    const auto stepFor = [&](std::chrono::milliseconds time, Flood* also = nullptr) {
        for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < time;)
        {
            flood.Step();
            if (also)
                also->Step();
        }
    };
    stepFor(3s);
    Asker game = GameThatHasNotSignedIn(server.port);
    const auto ask = [&](std::string_view when) {
        const auto [answer, how] = game.game.Ask();
        EXPECT_THAT(answer, game.answered) << when << ": " << how;
    };
    ask("the first time");
    ask("on a line that it keeps");
    stepFor(700ms);
    stepFor(300ms, &newcomer);
    EXPECT_EQ(flood.closedByServer, 0) << "the game's line was the one to give way";
    ask("once its idle line gave way");
    ask("on a new line that it keeps");
    ask("beside that line");
}

// One client holds push sockets that show no token and sends nonsense as one, far more than the server has file
// descriptors. Players on other addresses still sign in at once.
TEST(Flood, OfPushSocketsFromOneAddressLeavesRoomForOthers)
{
    const SmallServer server;
    const std::uint16_t port = server.port;

    constexpr int floodSize = 1200;
    const std::string upgrade = "GET /push HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    std::vector<int> flood;
    for (int count = 0; count < floodSize; ++count)
    {
        if (const int line = Connect("127.0.0.1", port); line >= 0)
        {
            Write(line, count % 2 == 0 ? upgrade : upgrade + TextFrame("not a token"));
            flood.push_back(line);
        }
    }
    ASSERT_EQ(flood.size(), floodSize);

    const auto start = std::chrono::steady_clock::now();
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
    {
        const int line = Connect(from, port);
        ASSERT_GE(line, 0);
        ASSERT_TRUE(Write(line, SignInRequest(from)));
        EXPECT_THAT(ReadAll(line, start + 5s),
                    testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::HasSubstr("\"Session\"")))
            << from;
        close(line);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

    const auto held = [&] { return std::ranges::count_if(flood, [](int line) { return !IsClosed(line); }); };
    EXPECT_LE(held(), 64) << "the shipped limit for one address";
    for (const int line : flood)
        close(line);
}

/// Push lines of signed-in devices, each with its own saved token, held open as a game holds its own: answering pings,
/// and opened again at once whenever the server closes one.
class PushLines
{
public:
    explicit PushLines(std::uint16_t port) : port(port) {}

    void Add(std::string address, std::string token) { lines.push_back({std::move(address), std::move(token)}); }

    void Step()
    {
        for (Line& line : lines)
        {
            if (line.socket < 0)
            {
                line.socket = BeginConnect(line.address, port);
                line.stage = Line::Connecting;
                line.pending.clear();
            }
            if (line.socket < 0)
                continue;
            if (line.stage == Line::Connecting && Write(line.socket, upgrade))
                line.stage = Line::Upgrading;
            else if (line.stage == Line::Upgrading)
                Upgrade(line);
            else if (line.stage == Line::Open && !AnswerPings(line.socket, line.pending, &line.heard))
                Drop(line);
        }
    }

    /// Lines that the server has said it listens on.
    int Listening() const
    {
        return static_cast<int>(std::ranges::count_if(lines, [](const Line& line) {
            return line.stage == Line::Open && line.heard.find("listening") != std::string::npos;
        }));
    }

    ~PushLines()
    {
        for (const Line& line : lines)
            if (line.socket >= 0)
                close(line.socket);
    }

    int closedByServer = 0;

private:
    struct Line
    {
        std::string address;
        std::string token;
        int socket = -1;
        enum Stage
        {
            Connecting,
            Upgrading,
            Open
        } stage = Connecting;
        std::string pending;
        std::string heard;
    };

    void Upgrade(Line& line)
    {
        char buffer[4096];
        const auto size = recv(line.socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN))
            return;
        if (size <= 0)
        {
            Drop(line);
            return;
        }
        line.pending.append(buffer, static_cast<std::size_t>(size));
        const std::size_t end = line.pending.find("\r\n\r\n");
        if (end == std::string::npos)
            return;
        if (!line.pending.starts_with("HTTP/1.1 101") || !Write(line.socket, TextFrame(line.token)))
        {
            Drop(line);
            return;
        }
        line.pending.erase(0, end + 4);
        line.heard.clear();
        line.stage = Line::Open;
    }

    void Drop(Line& line)
    {
        close(line.socket);
        line.socket = -1;
        ++closedByServer;
    }

    std::uint16_t port;
    std::vector<Line> lines;
};

// Accounts made as fast as the server lets them be made, from one address or from 250, each with sessions on devices
// of their own whose push lines the server has said it listens on, hold every place that they can, and open again
// at once whatever the server closes. A player from another address still signs in within two seconds, and its own
// push line opens and stays.
TEST(Flood, OfSignedInDevicesPushLinesLeavesRoomForPlayers)
{
    struct Row
    {
        std::vector<std::string> addresses;
        int accountsEach;
        int sessionsEach;
        int accountsMade; ///< What the shipped limits let them make within the hour.
    };
    for (const auto& [addresses, accountsEach, sessionsEach, accountsMade] :
         {Row{{"127.0.0.3"}, 24, 3, 20}, Row{Addresses(250), 4, 2, 250 + 600}})
    {
        const SmallServer server;
        const std::uint16_t port = server.port;
        PushLines flood(port);
        int made = 0;
        for (const std::string& address : addresses)
        {
            for (int account = 0; account < accountsEach; ++account)
            {
                const Json custom{{"TitleId", "D0DU1"},
                                  {"CustomId", fmt::format("attacker-{}-{}", address, account)},
                                  {"CreateAccount", true}};
                for (int session = 0; session < sessionsEach; ++session)
                {
                    const Json signedIn = Call(address.c_str(), port, "SignInWithCustomId", custom);
                    if (!signedIn.contains("result"))
                        break;
                    made += session == 0 ? 1 : 0;
                    const std::string token =
                        fmt::format("{:08x}{:08x}{:016x}", account, session, std::hash<std::string>()(address));
                    Call(address.c_str(), port, "saveToken", {{"Token", token}},
                         JsonText(signedIn["result"]["Session"]));
                    flood.Add(address, token);
                }
            }
        }
        EXPECT_EQ(made, accountsMade) << addresses.size();
        for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < 3s;)
            flood.Step();

        const Json player =
            Call("127.0.0.2", port, "SignInWithCustomId",
                 {{"TitleId", "D0DU1"}, {"CustomId", "the-players-own-device"}, {"CreateAccount", true}});
        ASSERT_TRUE(player.contains("result")) << addresses.size() << ": " << player.dump();
        const std::string token = "00112233445566778899aabbccddeeff";
        Call("127.0.0.2", port, "saveToken", {{"Token", token}}, JsonText(player["result"]["Session"]));
        PushLines own(port);
        own.Add("127.0.0.2", token);
        Game game = SigningIn("127.0.0.4", port, 1);
        const auto start = std::chrono::steady_clock::now();
        std::optional<int> closedWhenHeard;
        int signIns = 0;
        for (auto nextSignIn = start; std::chrono::steady_clock::now() - start < 8s;)
        {
            flood.Step();
            own.Step();
            if (!closedWhenHeard && own.Listening() > 0)
                closedWhenHeard = own.closedByServer;
            if (std::chrono::steady_clock::now() < nextSignIn)
                continue;
            const auto [answer, how] = game.Ask();
            EXPECT_THAT(answer, answersASession) << addresses.size() << " attacking, the game " << how;
            ++signIns;
            nextSignIn = std::chrono::steady_clock::now() + 500ms;
        }
        EXPECT_GE(signIns, 4);
        EXPECT_TRUE(closedWhenHeard && *closedWhenHeard == own.closedByServer && own.Listening() == 1)
            << "from " << addresses.size() << ": the player's push line opens and stays";
        if (addresses.size() == 1)
            EXPECT_LE(flood.Listening(), 64) << "the shipped limit for one address";
        else
            EXPECT_GT(flood.closedByServer, 0) << "the attack had to take every place";
    }
}
}
}
