/*
 * Builds the state that one server's functions and channels share, and stops the start with an
 * exception when the win/lose table contradicts itself. The base Setup is filled first, because
 * the store, the random source and the push hub are built from its fields.
 */
#include "server/Context.hpp"

#include "records/rules/RuleUtil.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/Sessions.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Server
{
Context::Context(Setup setup)
    : Setup(std::move(setup)),
      db(dataFolder / "dodu.sqlite", disposable ? Database::Durability::None : Database::Durability::Full),
      random(seed),
      push(clock, [this](const std::string& fingerprint) {
          // The cut-off is worked out at each lookup: with sessionDays at 30, it is 30 days before
          // that moment.
          return Sessions::PushTokenHolder(db, fingerprint,
                                           DateTime(clock() - std::chrono::days(settings.sessionDays)));
      })
{
    Accounts::KeyNames(db);
    if (!data)
        data = std::make_shared<GameData>(GameData::Load(contentFolder / "Server"));
    // The games of a fight would each settle its rounds in their own way, and the settlement would believe neither.
    if (const auto& table = data->rules.winLoseRules)
        if (const std::vector<std::string> faults = RuleUtil::WinLoseFaults(*table); !faults.empty())
            throw GameDataError(
                fmt::format("The win/lose table is not the same from both sides:\n{}", fmt::join(faults, "\n")));
}
}
