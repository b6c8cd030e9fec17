#pragma once

#include "engine/scene/Component.hpp"
#include "records/Enums.hpp"

namespace Ferrowind
{
/// Plays the computer's entity, on whose object it sits. It has no clock of its own: whenever the player reaches a
/// phase, it reports the same phase at once.
class MatchManagerAI : public Component
{
private:
    void OnCreate() override;
    void OnUpdateMatch(StateMatch state);
};
}
