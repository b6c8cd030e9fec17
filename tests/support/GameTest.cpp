/*
 * Holds one game for a test and turns the test's steps into waits on it. A test calls Start or
 * StartAsVeteran first, because the waits run the game that these create. Await is the common
 * ground: it runs frames until a condition holds, or throws with the scene, texts and targets of
 * that moment. TearDown looks at the error lines that are left.
 */
#include "support/GameTest.hpp"

#include "base/Files.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "server/EmbeddedTransport.hpp"
#include "support/Veteran.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Testing
{
bool WantsPictures()
{
    return std::getenv("DODU_PICTURES") != nullptr;
}

Driver& GameTest::Start(DriverOptions options)
{
    // The old game's errors are checked before it goes, or a restart would lose them. It is
    // destroyed before the new one is built, since the assignment alone would let both exist for a
    // while.
    TearDown();
    game.reset();
    // Only ever switches drawing on, so a test that asked for it keeps it without the variable.
    options.draws |= WantsPictures();
    game = std::make_unique<Driver>(std::move(options));
    return *game;
}

Driver& GameTest::StartAsVeteran(DriverOptions options)
{
    options.veteran = true;
    Start(std::move(options));
    AwaitHome();
    return *game;
}

void GameTest::AwaitHome()
{
    Await("the home screen", [this] { return ApproachHome(*game); });
}

void GameTest::Run(Routine routine)
{
    const RoutineHandle handle = Spawn(std::move(routine));
    Await("a routine", [&] { return !handle.IsRunning(); });
}

void GameTest::OnServer(const std::function<void(Server::Call&)>& change)
{
    game->OnServer(change);
}

int GameTest::AnswerLetter(const std::string& file)
{
    const std::string letter = Files::Read(game->DataFolder() / "outbox" / file);
    // Finds the token first and goes back to the slash before it, then cuts at the line's end. A
    // line that ends in /confirm?token=abc gives just that, without the host.
    std::string link = letter.substr(letter.rfind('/', letter.find("?token=")));
    link.erase(link.find('\n'));
    Server::EmbeddedTransport transport(game->EmbeddedServer());
    std::optional<WebResponse> answer;
    transport.Send({WebMethod::Post, link, "application/x-www-form-urlencoded", ""},
                   [&](WebResponse response) { answer = std::move(response); });
    // The answer comes through the callback while the transport is polled, so the condition has to
    // poll before it looks.
    Await("the letter's page", [&] {
        transport.Poll();
        return answer.has_value();
    });
    return answer->status;
}

void GameTest::Reload()
{
    InitializerManager::Instance()->ReloadAvatar();
    Await("the reload", InitializerManager::InitializeComplete);
}

void GameTest::TearDown()
{
    // A test may end without having started a game, and Start comes through here before its first
    // one.
    if (game)
        EXPECT_THAT(game->TakeErrors(), testing::IsEmpty());
}

void GameTest::Await(std::string_view what, const std::function<bool()>& condition, double timeout)
{
    if (game->WaitUntil(condition, timeout))
        return;
    std::vector<std::string> targets;
    for (const Target& target : game->Targets())
        targets.push_back(target.name);
    throw std::runtime_error(fmt::format("Waited in vain for {} in {}{}\ntexts: {}\ntargets: {}", what,
                                         game->SceneName(), game->IsRunning() ? "" : ", which has quit",
                                         fmt::join(game->Texts(), " | "), fmt::join(targets, " | ")));
}

void GameTest::AwaitText(std::string_view text, double timeout)
{
    Await(text, [&] { return game->Shows(text); }, timeout);
}

void GameTest::AwaitScene(std::string_view name, double timeout)
{
    Await(name, [&] { return game->SceneName() == name && !RouteManager::Instance()->IsLoading(); }, timeout);
}

void GameTest::Tap(std::string_view name, double timeout)
{
    constexpr float stillness = 4;
    std::optional<Target> target;
    Await(
        name,
        [&] {
            // Size counts as well as place: a button that grows about a fixed centre is not at
            // rest yet. Both must change by less than 4 between two looks.
            const std::optional<Target> before = std::exchange(target, game->Find(name));
            return before && target && glm::distance(before->centre, target->centre) < stillness &&
                   glm::distance(before->size, target->size) < stillness;
        },
        timeout);
    game->Tap(target->centre);
}

void GameTest::Inspect(std::string_view name)
{
    // A layout fault is noted without ending the test, so the picture is still saved and later
    // screens are inspected too.
    EXPECT_THAT(game->LayoutFaults(), testing::IsEmpty()) << name;
    if (WantsPictures())
        game->Shot(PictureFolder() / fmt::format("{}.png", name));
}
}
