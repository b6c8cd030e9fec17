#pragma once

#include "server/dispatch/Call.hpp"

#include <map>

namespace Ferrowind::Server
{
/// One of the server's functions.
struct Function
{
    /// Returns the result; null for none. When there is nothing to tell, return `Json::object()`.
    using Handler = Json (*)(Call&);
    /// Returns a result that is JSON text already.
    using TextHandler = std::string (*)(Call&);

    enum Kind
    {
        Ordinary,   ///< Needs a session. Called again with the same token, it only repeats its result.
        Unreplayed, ///< Needs a session. Its result is a secret, or its argument "Token" is something else.
        Open        ///< Anyone may call it.
    };

    std::string_view name;
    std::variant<Handler, TextHandler> handler;
    Kind kind = Ordinary;
    /// It runs beside the core, on a store that only reads, with the quick work that it awaits, which is done there
    /// too; the core then makes its writes, unless what it read has changed meanwhile, when the core runs it once
    /// again with that work's result. It reads the store, its arguments, the pairings of the relay and the parsed
    /// documents, and nothing else of the server.
    bool runsBeside = false;
};

/// Enters an area's functions, at the end of its file:
///
///     const RegisterFunctions functions({{"verifyDown", VerifyDown}});
struct RegisterFunctions
{
    explicit RegisterFunctions(std::initializer_list<Function> functions);
};

const std::map<std::string_view, Function>& AllFunctions();
}
