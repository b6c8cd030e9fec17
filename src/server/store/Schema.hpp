#pragma once

#include "server/store/Database.hpp"

namespace Ferrowind::Server
{
/// Declares the tables of one area, beside the code that uses them, as numbered migrations: the first script is
/// version 1. A script that has been released never changes; add another. Tables are STRICT, and rows that belong to
/// an account say `REFERENCES accounts ON DELETE CASCADE`.
struct RegisterSchema
{
    RegisterSchema(std::string area, std::vector<Sql> migrations);
};

/// Runs the migrations that the store lacks, all or none. Throws for a store that a newer server has changed.
void Migrate(Database& db);
}
