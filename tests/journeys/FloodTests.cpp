// A stand-alone server with few file descriptors, flooded from one address of this machine while others sign in.

#include "records/Json.hpp"
#include "testing/Folders.hpp"
#include "testing/Process.hpp"

#include <gmock/gmock.h>

#include <cerrno>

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

/// All that comes back until the server hangs up or the time is up.
std::string ReadAll(int line, std::chrono::steady_clock::time_point deadline)
{
    std::string answer;
    for (char buffer[4096]; std::chrono::steady_clock::now() < deadline;)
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

std::string SignInRequest(std::string_view device)
{
    const std::string body = DumpJson({{"arguments",
                                        {{"TitleId", "D0DU1"},
                                         {"CustomId", "a-device-of-its-own-" + std::string(device)},
                                         {"CreateAccount", true}}}});
    return "POST /call/SignInWithCustomId HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "Connection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// One client holds push sockets that show no token and sends nonsense as one, far more than the server has file
// descriptors. Players on other addresses still sign in at once.
TEST(Flood, OfPushSocketsFromOneAddressLeavesRoomForOthers)
{
    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    own.rlim_cur = own.rlim_max;
    setrlimit(RLIMIT_NOFILE, &own);

    TemporaryFolder folder;
    Process server{"dodu-server", {"--data", folder.Path(), "--listen", "127.0.0.1:0"}};
    const std::string url = server.Await("listening on ");
    const rlimit files{1024, 1024};
    ASSERT_EQ(prlimit(server.Id(), RLIMIT_NOFILE, &files, nullptr), 0);
    const auto port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));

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
}
}
