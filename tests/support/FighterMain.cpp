// dodu-fighter: one player of the tests between processes. It looks for a fight on a stand-alone server, plays it, and
// prints a line for each step: a word, and what there is to say about it.

#include "game/match/LocalPlayer.hpp"
#include "game/scenes/end/EndScene.hpp"
#include "records/Json.hpp"
#include "support/Driver.hpp"
#include "support/FightBot.hpp"
#include "support/FightPlayer.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace Ferrowind::Testing
{
namespace
{
void Say(const char* key, const Json& value)
{
    std::cout << key << ' ' << JsonText(value) << '\n' << std::flush;
}

/// All that a round has decided, by seat, so that both players print the same.
Json DescribeRound(const MatchManager& match)
{
    Json seats;
    for (const bool local : {true, false})
    {
        const MatchSide& side = *match.Entity(local);
        seats[side.model.actorNumber - 1] = {ToJson(side.clashResult), ToJson(side.clashData), side.model.at->energy};
    }
    return seats;
}

void Play(Driver& game, int stopRound, bool surrenders)
{
    MatchManager& match = *MatchManager::Instance();
    match.PVPMatch(*LocalPlayer::Avatar(), 1, 30);
    const Ref<FightBot> bot = FightBot::Start(stopRound);
    // What the results screen would count up: the player's points, advantages and penalties of every round.
    std::array<int, 3> scores{};
    bot->roundPlayed.Subscribe(bot.Get(), [&] {
        Say("round", DescribeRound(match));
        if (const std::optional<MatchManagerModel>& round = match.LocalEntity()->clashResult)
            scores = {scores[0] + round->pt, scores[1] + round->av, scores[2] + round->pn};
    });

    game.WaitUntil([&] { return bool(match.LocalEntity()); });
    Say("searching", true);
    game.WaitUntil([&] { return match.State() != StateMatch::Search && match.State() != StateMatch::NotFound; });
    Say("online", match.IsOnline());

    game.WaitUntil([&] { return bot->HasStopped() || IsEndState(match.State()); });
    Say("stopped", bot->HasStopped());
    if (surrenders)
    {
        match.LocalEntity()->EndSurrender();
    }
    game.WaitUntil([&] { return IsEndState(match.State()); });
    Say("end", fmt::format("{} {}", EnumName(match.State()), EnumName(match.LocalEntity()->model.rs)));

    game.WaitUntil([&] { return bot->IsDone(); });
    // As the results screen shows them, its own first.
    Say("scores",
        Json::array({Json::array({std::to_string(scores[0]), std::to_string(scores[1]), std::to_string(scores[2])})}));
    Say("settled", bot->IsDone() && game.TakeErrors().empty());

    // As on the results screen, it stays in the room.
    game.Wait(60);
}

/// From the home screen to the results: an emote, a round, and then the surrender of one of the two.
void PlayByTouch(Driver& game, bool surrenders)
{
    MatchManager& match = *MatchManager::Instance();
    FightPlayer player(game);
    player.Tap("FightOnline");
    player.Tap("Ready");
    game.WaitUntil([&] { return bool(player.Screen()); });
    bool sawEmote = false;
    player.onFrame = [&] { sawEmote |= player.Screen()->combatRemoteEmoteHolder->ChildCount() > 0; };

    player.AwaitTurn();
    player.Tap("Emotes");
    player.Tap(LocalPlayer::Avatar()->content.em.value().front());
    player.Tap("CloseEmotes");
    player.Play(*player.Hand().back());
    player.AwaitTurn();
    Say("round", DescribeRound(match));
    Say("emote", sawEmote);

    if (surrenders)
        player.Surrender();
    player.Leave();
    player.onFrame = {};
    game.WaitUntil([&] { return game.Find("Continue").has_value(); });
    Say("verdict", game.Shows("Victory") ? "Victory" : game.Shows("Defeat") ? "Defeat" : "none");
    const EndModel& results = *Scene::Current().FindFirst<EndModel>();
    Json own;
    Json opponent;
    for (const Ref<Text>& label : {results.scorePlayerPoints, results.scorePlayerAdv, results.scorePlayerPen})
        own.push_back(label->GetText());
    for (const Ref<Text>& label : {results.scoreOpponentPoints, results.scoreOpponentAdv, results.scoreOpponentPen})
        opponent.push_back(label->GetText());
    Say("scores", Json{own, opponent});
    Say("end", fmt::format("{} {}", EnumName(match.State()), EnumName(match.LocalEntity()->model.rs)));
    Say("settled", !match.GetProgression().afterMatchResult.is_null() && game.TakeErrors().empty());
}
}
}

int main(int argc, char** argv)
{
    try
    {
        using namespace Ferrowind::Testing;
        DriverOptions options{.veteran = true};
        int stopRound = 0;
        bool surrenders = false;
        bool byTouch = false;

        CLI::App arguments("One player of a fight between processes.");
        arguments.add_option("--server", options.server)->required();
        arguments.add_option("--seed", options.seed);
        arguments.add_option("--stop-round", stopRound, "Plays no card from this round on");
        arguments.add_flag("--surrender", surrenders, "Gives up once it has stopped");
        arguments.add_flag("--touch", byTouch, "Plays one round on the fight screen");
        CLI11_PARSE(arguments, argc, argv);

        Driver game(options);
        FightBot::AwaitPlayer(game);
        Say("account", Ferrowind::LocalPlayer::AccountId());
        if (byTouch)
            PlayByTouch(game, surrenders);
        else
            Play(game, stopRound, surrenders);
    }
    catch (const std::exception& failure)
    {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
