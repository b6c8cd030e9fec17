#pragma once

#include "game/core/Manager.hpp"
#include "records/Enums.hpp"
#include "records/Tutorial.hpp"

#include <set>

namespace Ferrowind
{
/// Holds the player's way through the tutorials, and how the next lesson's fight is set up.
class TutorialManager : public Manager<TutorialManager>
{
public:
    void Initialize() {}

    void SetEnviroments(Situation start, Position side, int roundCount, int /*level*/, int body)
    {
        situation = start;
        position = side;
        rounds = roundCount;
        biotype = body;
    }

    std::set<Tutorial> finished;

    Situation situation = Situation::Standing;
    Position position = Position::All;
    int rounds = 0;
    int biotype = 0;
};
}
