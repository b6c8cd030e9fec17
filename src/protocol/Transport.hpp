#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ferrowind
{
enum class WebMethod
{
    Get,
    Post
};

struct WebRequest
{
    WebMethod method = WebMethod::Get;
    std::string address; ///< A path on the game's server, "/files/a.png", or a whole URL.
    std::string contentType;
    std::string body;
    std::string session; ///< The session token, when the request is made for an account.
    std::string source;  ///< On the server: the address that the request came from; empty for the game's own.
    std::chrono::seconds timeout{15};
};

struct WebResponse
{
    int status = 0; ///< The HTTP status; 0 when no answer came, and `body` then says why.
    std::string contentType;
    std::string body;

    bool Ok() const { return status >= 200 && status < 300; }
    /// What went wrong, for the log.
    std::string Problem() const { return status == 0 ? body : "HTTP status " + std::to_string(status); }
};

using WebHandler = std::function<void(WebResponse)>;

/// A two-way line of text messages, in order. Destroying it closes it, after what was sent has left.
class MessageSocket
{
public:
    /// Neither end accepts a longer message.
    static constexpr std::size_t maxMessageSize = 128 * 1024;

    virtual ~MessageSocket() = default;

    /// May be called at once; messages wait until the line is up.
    virtual void Send(std::string message) = 0;

    /// The oldest message that has arrived.
    virtual std::optional<std::string> Receive() = 0;

    /// The line could not be opened or has ended, and every message has been received.
    virtual bool IsClosed() const = 0;
};

/// The way to the server, whether that runs in this process or across a network. Nothing arrives except in `Poll`,
/// so a handler never runs inside the call that it answers. Every request is answered exactly once, unless the
/// transport is destroyed first. Sockets must not outlive it.
class Transport
{
public:
    virtual ~Transport() = default;

    virtual void Send(WebRequest request, WebHandler handler) = 0;
    virtual std::unique_ptr<MessageSocket> Open(std::string path) = 0;

    /// Call once a frame.
    virtual void Poll() = 0;
};

/// Runs a handler so that its failure is logged and does not cost other requests their answers.
void Deliver(const WebHandler& handler, WebResponse response);

/// Makes a name safe to stand as one piece of an address.
std::string EscapeForUrl(std::string_view name);

/// Where things are on the server.
namespace ServerPath
{
inline constexpr std::string_view calls = "/call/"; ///< Followed by the function's name.
inline constexpr std::string_view files = "/files/";
inline constexpr std::string_view push = "/push";
}

inline constexpr const char* jsonContentType = "application/json; charset=utf-8";
}
