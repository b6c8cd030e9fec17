#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// The coach who shouts from the edge of the mat.
class CombatVoices : public Component
{
public:
    /// Advice on the situation, every so often while the round goes on.
    void IDLEVoice(bool play);

    /// Cheers during a move, when it is the player's.
    void ClashVoice(bool play);

private:
    Routine IDLEVoiceCR();
    Routine ClashVoiceCR();

    RoutineHandle idleVoiceCR;
    RoutineHandle clashVoiceCR;
};
}
