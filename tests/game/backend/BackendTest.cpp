/*
 * Backend tests share two steps here: waiting until the sign-in is done, and closing a dialog that
 * must end the game.
 */
#include "BackendTest.hpp"

#include "game/backend/PushManager.hpp"

namespace Ferrowind::Testing
{
std::string BackendTest::AwaitSignIn()
{
    // Set before the wait, so the start-up cannot run past the product catalog first.
    game->Fault("getProductCatalog", Hold, std::numeric_limits<int>::max());
    Await("the sign-in", [] { return PushManager::Instance() && AuthManager::Instance()->GetAuthData(); });
    return AuthManager::Instance()->BackendId();
}

void BackendTest::ExpectEnd(std::string_view message, std::string_view button)
{
    AwaitText(message);
    Tap(button);
    game->Wait(0.5);
    EXPECT_FALSE(game->IsRunning());
}
}
