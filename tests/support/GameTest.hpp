#pragma once

#include "engine/Api.hpp"
#include "server/dispatch/Call.hpp"
#include "support/Driver.hpp"

#include <gmock/gmock.h>

namespace Ferrowind::Testing
{
/// A test that plays the game. Each step waits for its moment as a player would, and throws, saying what the screen
/// showed, when that never comes. Any error line that the test does not take fails it.
class GameTest : public testing::Test
{
protected:
    /// Starts a game, in place of one that is running.
    Driver& Start(DriverOptions options = {});
    void TearDown() override;

    void Await(std::string_view what, const std::function<bool()>& condition, double timeout = 60);
    void AwaitText(std::string_view text, double timeout = 60);
    /// Until the scene is in place and the wipe has opened on it.
    void AwaitScene(std::string_view name, double timeout = 60);

    /// Taps the target of that name or text once it has appeared and come to rest.
    void Tap(std::string_view name, double timeout = 60);

    /// Checks the layout of what is on the screen. With DODU_PICTURES set it also saves build/pictures/<name>.png.
    void Inspect(std::string_view name);

    /// Starts as a veteran, and goes on to the home screen.
    Driver& StartAsVeteran(DriverOptions options = {});

    /// Until the home screen takes touches. It closes the news and turns down the proposal to sign in.
    void AwaitHome();

    /// Runs one of the game's tasks to its end.
    template <class T>
    T Run(Task<T> task)
    {
        const auto result = std::make_shared<std::optional<T>>();
        Run(Keep(std::move(task), result));
        return std::move(result->value());
    }
    void Run(Routine routine);

    /// Changes the player's state on the embedded server, behind the game's back: `Reload` lets the game see it.
    void OnServer(const std::function<void(Server::Call&)>& change);
    void Reload();

    /// Answers a letter that the embedded server wrote, such as "<account>-address.eml", by posting the form behind
    /// its link, as its reader would; the page's status.
    int AnswerLetter(const std::string& file);

    std::unique_ptr<Driver> game;

private:
    template <class T>
    static Routine Keep(Task<T> task, std::shared_ptr<std::optional<T>> result)
    {
        *result = co_await task;
    }
};

/// Whether DODU_PICTURES is set.
bool WantsPictures();
}
