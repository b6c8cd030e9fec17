#pragma once

#include "game/core/Manager.hpp"
#include "records/MigrationData.hpp"

namespace Ferrowind
{
/// Carries an account over from an earlier database, through a script on the maker's web host. It is shaped as a step
/// of the start-up chain, but the chain leaves it out: this game has no earlier database.
class MigrationManager : public Manager<MigrationManager>
{
public:
    Routine InitializeCR();

    /// True while some stage is still to run.
    static bool TestMigrationDone(const MigrationData::Stages& stages);

private:
    struct Identity;

    Routine MigrateAccount();
    Routine MigrateIdentityCR(Identity identity, std::string userId);

    MigrationData migrationData;
};
}
