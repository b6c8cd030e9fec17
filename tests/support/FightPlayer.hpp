#pragma once

#include "game/combat/CombatModel.hpp"
#include "records/CardData.hpp"
#include "support/Driver.hpp"

namespace Ferrowind::Testing
{
/// Plays the combat scene by touch. Each step waits for its moment, and throws when that never comes.
///
///     FightPlayer player(*game);
///     player.PlayToEnd();
///     player.Leave();
class FightPlayer
{
public:
    /// Picks from the hand; null skips the turn.
    using Strategy = std::function<CardPtr(const CardList& hand)>;

    explicit FightPlayer(Driver& game) : game(game) {}

    /// For a test that has started a match itself: does the lobby's work unseen, and opens the combat scene.
    void Enter(Values arguments = {});

    /// True once a card can be played, and false once the result is up. On the way it stops the slider of a chance and
    /// taps a hint away.
    bool AwaitTurn();

    // What to do with a turn.
    void Raise(const CardData& card);
    void Play(const CardData& card);
    void Skip();
    void Surrender();

    /// Plays every turn, by lot unless told how, until the result is up.
    void PlayToEnd(const Strategy& strategy = {});

    /// Taps the result away, and waits until the scene begins to change.
    void Leave();

    /// Taps a target once it is there and has come to rest.
    void Tap(std::string_view name);

    static const CardList& Hand();
    /// Null outside the combat scene.
    static Ref<CombatModel> Screen();

    /// Runs after each frame that it waits for.
    std::function<void()> onFrame;

private:
    void Await(std::string_view what, const std::function<bool()>& condition);
    Vec2 Reach(std::string_view name);

    Driver& game;
};
}
