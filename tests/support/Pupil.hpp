#pragma once

#include "support/Driver.hpp"

namespace Ferrowind
{
class TutorialBaseModal;
}

namespace Ferrowind::Testing
{
/// Does what the coach's dialogs show, and nothing else: taps where one says so, presses its button, taps the card
/// under a pointing hand and drags the one under a sliding finger.
class Pupil
{
public:
    explicit Pupil(Driver& game) : game(game) {}

    /// Runs the game, obeying each dialog, until the condition holds while none is up. Throws when that never comes.
    void FollowUntil(const std::function<bool()>& condition, double timeout = 180);

    /// The names of the dialogs that it has obeyed, in order.
    std::vector<std::string> seen;

    /// Runs when a dialog is fully up, before it is obeyed; it may obey the dialog itself.
    std::function<void(const std::string& name)> onDialog;

private:
    /// What the topmost dialog asks for now; empty while it asks nothing.
    std::function<void()> Request();

    Driver& game;
};

/// What is wrong with how the topmost dialog lies: over another, off the screen, or on its subject or the cards that
/// it speaks of.
std::vector<std::string> PlacementFaults();

/// What is wrong with where each pointing hand lies, judged by the ink of its picture: on its target, off the screen,
/// or on letters, an icon or a subject of the step other than its target's own.
std::vector<std::string> HandFaults();
}
