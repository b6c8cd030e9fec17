#pragma once

#include "hosting/TestServer.hpp"
#include "protocol/Secrets.hpp"

namespace Ferrowind::Testing
{
/// A device without a game, signed in, whose every request waits for its answer. An embedded server can restart only
/// while it has none.
class TestPlayer
{
public:
    /// A new device gets a new account.
    explicit TestPlayer(TestServer& server, std::string deviceId = Secrets::NewToken());

    /// The function's result. Throws for anything but a success.
    Json Call(std::string name, Json arguments = {});

    /// The reply, whatever it is.
    BackendReply Try(std::string name, Json arguments = {});

    /// Calls one of the sign-in functions, and goes on as the account that it opens.
    BackendReply SignIn(std::string name, Json arguments);

    WebResponse Web(WebRequest request);

    /// Gives the account an e-mail address and a password, and answers the letter that the server sends to prove it.
    void AddEmail(const Json& login);
    /// Posts the form behind the link of a letter in the server's outbox, such as "<account>-address.eml".
    WebResponse AnswerLetter(const std::string& file, std::string form = "");

    /// Starts listening for pushes.
    void Listen();

    /// The next push, as {"Type": ..., "Data": {...}}. Throws when none comes.
    Json NextPush();

    /// Polls until the condition holds; throws when it never does.
    void PollUntil(const std::function<bool()>& condition);

    std::filesystem::path outbox;
    std::string deviceId;
    std::string id;
    std::string source; ///< The address that an embedded server takes the player's requests to come from.
    std::unique_ptr<Transport> transport;
    BackendClient backend;
    PushClient push;
};
}
