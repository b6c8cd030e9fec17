#pragma once

#include "game/tutorial/fight/Coach.hpp"
#include "records/Tutorial.hpp"

namespace Ferrowind
{
/// Explains the first fight, and four things that a player meets in the first sparring fights. The controller awaits
/// each step at its moment in every fight; a step that is not due ends at once.
class FirstFightCoach : public Coach
{
public:
    // Before the first round.
    Routine SignInTutorial();
    Routine WhoYouTutorial();

    // With the first hand.
    Routine CardSelectTutorial();
    Routine CardIntroTutorial();
    Routine CardDragTutorial();

    // During a clash. The first lesson repeats the step on the cards' power.
    Routine ShowFirstSparringFatigueTutorial();
    Routine FirstClashTutorial();
    Routine CardSuccessLevelTutorial();
    Routine ChanceTutorial();
    Routine PointTutorial();

    /// Explains defences and escapes when the player first raises one. Nothing waits for it.
    void OnCardRaised(CardType type);

    /// Whether this is the coached first fight, in which the clock never costs the new player a turn.
    static bool IsFirstFight();
    /// When the clock runs out in the first fight before a card was played: shows how to play, and the round goes on.
    Routine ClockTutorial();

private:
    static Routine Tell(std::string dialogName);
    static Routine Teach(std::string dialogName, Tutorial lesson);
    /// Until the chosen card has finished rising, or none is chosen.
    Routine ChosenCardRisen();

    /// The player's card and then the opponent's; none unless both have played.
    HeldCards PlayedCards() const;
    HeldCards GuardPull() const;
    /// The two rings and the line between them.
    static std::vector<Ref<Widget>> JoinStance(const CombatCardHolderUI& from, const CombatCardHolderUI& to,
                                               Object& parent);
};
}
