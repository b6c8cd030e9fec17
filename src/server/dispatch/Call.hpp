#pragma once

#include "protocol/Envelope.hpp"
#include "server/Context.hpp"

namespace Ferrowind::Server
{
using AccountId = std::string;

// A function ends early by throwing one of these three. Each undoes all that the function wrote.

/// The game's rules say no: the result becomes {"error": reason}. To refuse and yet keep the changes, return that
/// object instead.
class Refusal : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// For the few callers that take any result for a success.
class ScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The service turns the request down, with a code.
class Rejection : public std::runtime_error
{
public:
    Rejection(ErrorCode code, const std::string& message) : std::runtime_error(message), code(code) {}

    ErrorCode code;
};

/// Throws a `Refusal` unless the rule holds.
void Require(bool holds, std::string_view reason);

/// Throws a `Rejection` unless the rule holds.
void Require(bool holds, ErrorCode code, std::string_view message);

/// Work that is too slow for the core, such as hashing a password. It must own all that it touches.
using SlowWork = std::function<std::string()>;

/// Quick work, which may read the store: one that sees all that the core had committed when the work began.
using QuickWork = std::function<std::string(Database& store)>;

/// Slow work that may run only so many times at once for one key, such as an account or a source.
struct SlowLane
{
    std::string key;
    int limit = 1;
};

/// The lane of an account's quick work, such as playing its fights again, which runs one piece at a time.
SlowLane QuickLaneOf(const AccountId& account);

/// One request, as its function sees it. All that the function does is one transaction.
class Call
{
public:
    Call(Context& server, const WebRequest& request, std::optional<std::string> slowResult,
         std::optional<Json> body = std::nullopt);
    /// A call that runs beside the core, on a store of its own, at the time that the core took its request.
    Call(Context& server, Database& store, DateTime now, const WebRequest& request, std::optional<Json> body);

    /// An argument that must be there. When it is not, or cannot be read as a `T`, the request is rejected.
    template <class T>
    T Arg(std::string_view name) const
    {
        std::optional<T> value = OptionalArg<T>(name);
        if (!value)
            RejectMissing(name);
        return std::move(*value);
    }

    /// An argument that may be absent or null.
    template <class T>
    std::optional<T> OptionalArg(std::string_view name) const
    {
        return JsonFind<T>(arguments, name);
    }

    /// A text argument of at most so many bytes.
    std::string Text(std::string_view name, std::size_t maxSize = 256) const;

    /// Does something outside the store, but only once this call's changes are safely in it.
    void AfterCommit(std::function<void()> action) { afterCommit.push_back(std::move(action)); }

    /// The work's result. To get it the dispatcher undoes the call, has another thread do the work, and runs the
    /// function again from its start. Once in a function at most. When one of the lanes is full, or the server has
    /// too much slow work waiting already, the request is rejected as `Busy`. Work waits its turn fairly, network by
    /// network of the requests' sources; urgent work, such as an owner's sign-in from a known place, goes first.
    std::string Await(SlowWork work, std::vector<SlowLane> lanes = {}, bool urgent = false) const;
    /// The same for quick work, of well under a millisecond, that is still better done beside the core, such as
    /// playing a fight again. It runs on threads of its own, never waiting behind slow work such as a password's, and
    /// only its lanes hold it back. It reads the store as it stands once the core has committed the requests that ran
    /// before this one, so the core need not read for it. `make` runs only while the work is still to be done, and not
    /// again when the function runs with its result. A call beside the core does the work on the spot.
    std::string AwaitQuick(const std::function<QuickWork()>& make, std::vector<SlowLane> lanes = {}) const;

    /// The server's random numbers, which only the core draws: beside it a call that draws gives up, and runs on the
    /// core instead.
    Random& Draws() const;

    Context& server;
    Database& db;
    const GameData& data;
    const RuleData& rules;
    const Settings& settings;
    const DateTime now;
    const WebRequest& request;
    std::optional<Json> body; ///< The request's body, when it was parsed before the call began.
    Json arguments;
    AccountId account;        ///< Who is asking, by the session; empty for a stranger.
    std::int64_t session = 0; ///< That session's number within the account.
    bool replaced = false;    ///< The request came with a session that a newer device of its account has replaced.
    /// The call runs beside the core, on a store that only reads: its writes are recorded there, and the core makes
    /// them if nothing that the call read has changed meanwhile, or else runs the call again itself.
    const bool beside = false;

private:
    friend class Dispatcher;

    struct SlowWorkNeeded
    {
        SlowWork work;
        std::vector<SlowLane> lanes;
        bool urgent = false;
        QuickWork quick; ///< Instead of `work`.
    };

    [[noreturn]] static void RejectMissing(std::string_view name);

    mutable std::optional<std::string> slowResult; ///< Beside the core, the quick work's once it is done.
    std::vector<std::function<void()>> afterCommit;
};
}
