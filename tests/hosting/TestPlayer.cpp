/*
 * Acts as a player's device against the test server, without the game. The constructor signs in,
 * and SignIn keeps the account and session that later requests carry. Call and Try encode a server
 * function and send it through Web, which waits in PollUntil for the answer; Call throws on a
 * refusal where Try hands it back. Letters are read from the server's outbox, and pushes arrive
 * through the same polling.
 */
#include "hosting/TestPlayer.hpp"

#include "base/Files.hpp"

namespace Ferrowind::Testing
{
namespace
{
using namespace std::chrono_literals;

// Measured in real time, not by the server's clock, which tests can set.
constexpr auto patience = 20s;

const Json& ResultOf(std::string_view name, const BackendReply& reply)
{
    if (!reply.Ok())
        throw std::runtime_error(std::string(name) + ": " + reply.Problem());
    return reply.result;
}
}

TestPlayer::TestPlayer(TestServer& server, std::string device)
    : outbox(server.Folder() / "outbox"),
      deviceId(std::move(device)),
      transport(server.Connect()),
      backend(*transport),
      push(*transport)
{
    const Json arguments{
        {"TitleId", server.setup.settings.titleIds.front()}, {"CustomId", deviceId}, {"CreateAccount", true}};
    ResultOf("Signing in", SignIn("SignInWithCustomId", arguments));
}

Json TestPlayer::Call(std::string name, Json arguments)
{
    return ResultOf(name, Try(name, std::move(arguments)));
}

BackendReply TestPlayer::Try(std::string name, Json arguments)
{
    return DecodeReply(Web(EncodeRequest({std::move(name), std::move(arguments)}, backend.Session())));
}

BackendReply TestPlayer::SignIn(std::string name, Json arguments)
{
    BackendReply reply = Try(std::move(name), std::move(arguments));
    if (reply.Ok())
    {
        id = reply.Get<std::string>("BackendId");
        backend.SetSession(reply.Get<std::string>("Session"));
    }
    return reply;
}

WebResponse TestPlayer::Web(WebRequest request)
{
    request.source = source;
    // Shared with the handler, because a wait that gives up leaves this function while the handler
    // may still be kept by the transport.
    const auto answer = std::make_shared<std::optional<WebResponse>>();
    transport->Send(std::move(request), [answer](WebResponse response) { *answer = std::move(response); });
    // Holds the transport to its rule that answers come from Poll, never from within Send.
    if (*answer)
        throw std::logic_error("An answer came inside the call");
    PollUntil([&] { return answer->has_value(); });
    return std::move(**answer);
}

void TestPlayer::AddEmail(const Json& login)
{
    Call("AddEmailAndPassword", login);
    const WebResponse answer = AnswerLetter(id + "-address.eml");
    if (answer.status != 200)
        throw std::runtime_error("Answering the letter: " + answer.body);
}

WebResponse TestPlayer::AnswerLetter(const std::string& file, std::string form)
{
    const std::string letter = Files::Read(outbox / file);
    const std::size_t token = letter.find("?token=");
    if (token == std::string::npos)
        throw std::runtime_error("No link in " + file);
    // Cuts from the last slash before the token to the end of that line: a line ending in
    // /confirm?token=abc gives just that path. The letter must have a line break after the link,
    // or erase throws.
    std::string link = letter.substr(letter.rfind('/', token));
    link.erase(link.find('\n'));
    return Web({WebMethod::Post, link, "application/x-www-form-urlencoded", std::move(form)});
}

void TestPlayer::Listen()
{
    Call("saveToken", {{"Token", push.Register()}});
    push.Listen();
    PollUntil([this] { return push.IsListening(); });
}

Json TestPlayer::NextPush()
{
    std::optional<PushMessage> message;
    PollUntil([&] { return (message = push.Receive()).has_value(); });
    return {{"Type", message->Type}, {"Data", ParseJson(message->Data)}};
}

void TestPlayer::PollUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true)
    {
        transport->Poll();
        push.Update(0);
        // Asked after polling and before the deadline is looked at, so an answer that comes in the
        // last round still counts.
        if (condition())
            return;
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("What the test waits for never came");
        std::this_thread::sleep_for(100us);
    }
}
}
