#pragma once

#include "game/core/Manager.hpp"
#include "records/rules/RuleUtil.hpp"

namespace Ferrowind
{
/// Holds the rules, which the server hands out at start-up.
class RuleManager : public Manager<RuleManager>
{
public:
    /// Ends once every needed document has been read.
    Routine InitializeCR();

    /// Its documents are null until then.
    static const RuleData& RulesData() { return Instance()->rulesData; }

private:
    RuleData rulesData;
};
}
