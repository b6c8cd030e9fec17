#pragma once

#include "game/backend/auth/AuthManager.hpp"
#include "hosting/TestPlayer.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
using enum FaultyTransport::Fault;

class BackendTest : public GameTest
{
protected:
    /// Waits until the back end's steps of the start-up have run, and returns the account's id. The start-up is
    /// held soon after them, so that no later dialog or scene gets in the test's way.
    std::string AwaitSignIn();

    /// Waits for a message that ends the game, and closes it.
    void ExpectEnd(std::string_view message, std::string_view button = "Close");

    Server::Database& Db() { return game->EmbeddedServer()->Shared().db; }
};
}
