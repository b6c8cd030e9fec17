#pragma once

#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
/// Base of the handbook's three screens, which open at home and over a quick lesson.
class ZirazivodScreen : public ProfileTemplate
{
public:
    /// Over a fight it leads back rather than home, and lets the mat show through.
    virtual void SetCombatMode() = 0;
};
}
