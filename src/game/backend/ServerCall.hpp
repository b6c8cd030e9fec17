#pragma once

#include "engine/time/Routine.hpp"
#include "game/localization/TextToken.hpp"
#include "protocol/Envelope.hpp"

namespace Ferrowind
{
/// One call of a server function, with all that goes around it: the revision pin, the log, the dialogs, and a token
/// that makes it take effect once however often it is repeated. Describe it, and then await it or give it a callback:
///
///     const BackendReply reply = co_await ServerCall("startUnlockPack", {{"Index", index}})
///                                    .OrRetry(Texts::pack::start_unlock_package_fail_token)
///                                    .Apply([pack](const Json& result) { ... });
///     if (!reply)
///         co_return;
///
/// A reply is true for a result that is no refusal. With none of `OrRetry`, `OrQuit` and `OrTell`, a failure is only
/// logged. The call runs to its end even if its caller does not, so its lambdas capture values and managers, never
/// locals by reference.
class [[nodiscard]] ServerCall
{
public:
    explicit ServerCall(std::string function, Json arguments = {});

    /// A request to the web API at "/api/...". `data` gets the environment and the key; the result is the answer's
    /// "data".
    static ServerCall WebApi(std::string path, const Json& data = Json::object());

    /// After a failure, the retry dialog with this message. Cancel hands the failed reply to the caller.
    ServerCall& OrRetry(TextToken message);
    /// The same, but Cancel quits the game: the caller only ever sees a success, or what it expects.
    ServerCall& OrQuit(TextToken message);
    /// After a failure, a message dialog. The caller gets the reply once that is closed.
    ServerCall& OrTell(TextToken message);

    /// A refusal gets a message dialog, as trying again would not help. Other failures are treated as above.
    ServerCall& TellRefusal(TextToken message);
    /// When the server cannot be reached, the retry dialog with this message, whose Cancel quits the game. Other
    /// failures are treated as above.
    ServerCall& OrQuitWhenUnreachable(TextToken message);

    /// These go straight to the caller: a refusal whose reason contains the text (any, for ""), or a service error.
    ServerCall& Expect(std::string reason);
    ServerCall& Expect(ErrorCode code);

    /// Before any dialog, tries again after 1, 2 and 3 seconds. See `BackendUtil::RetryAction`.
    ServerCall& RetrySilently(std::string key);

    /// Keeps the busy dialog up until the call has ended, one way or another.
    ServerCall& Busy();

    /// A result for which this returns false, or throws `JsonError`, is a failure like any other.
    ServerCall& Check(std::function<bool(const Json&)> test);

    /// Runs with the result of a success, before the caller hears of it and even if the caller is gone by then. Mirror
    /// the server's changes here, so that closing a screen never loses a purchase.
    ServerCall& Apply(std::function<void(const Json&)> action);

    /// Sends it, for a caller that cannot wait. Wrap the callback in `Guard` when it touches a component.
    void Start(std::function<void(const BackendReply&)> done = {}) const;

    /// Sends it, and waits for the last reply.
    Future<BackendReply> operator co_await() const;

private:
    enum class Remedy
    {
        None,
        Retry,
        RetryOrQuit,
        Tell
    };

    struct Dialog
    {
        Remedy remedy = Remedy::None;
        TextToken message{};
    };

    static Routine Run(ServerCall call, std::function<void(const BackendReply&)> done);
    Task<BackendReply> SendUntilSettled() const;
    Future<BackendReply> SendOnce() const;
    BackendReply Checked(BackendReply reply) const;
    bool IsExpected(const BackendReply& reply) const;
    static Task<bool> AskToRepeat(Dialog dialog);

    BackendRequest request;
    bool toWebApi = false;
    bool busy = false;
    Dialog onFailure;
    std::optional<Dialog> onRefusal;
    std::optional<Dialog> onUnreachable;
    std::vector<std::string> expectedReasons;
    std::vector<ErrorCode> expectedCodes;
    std::string retryKey;
    std::function<bool(const Json&)> isUsable;
    std::function<void(const Json&)> change;
};
}
