/*
 * Gathers migration scripts by area while static objects are built, then brings a database up to
 * date with them. RegisterSchema fills one shared map, so its objects must exist before Migrate
 * reads it. Versions are counted per area and kept in schema_versions.
 */
#include "server/store/Schema.hpp"

#include <fmt/format.h>

#include <map>

namespace Ferrowind::Server
{
namespace
{
std::map<std::string, std::vector<Sql>>& Areas()
{
    // Built on first use, since static objects of other source files may register before a plain
    // global here was ready.
    static std::map<std::string, std::vector<Sql>> areas;
    return areas;
}

void RefuseNewerSchema(Database& db)
{
    for (const auto& [area, version] : db.All<std::tuple<std::string, std::size_t>>("SELECT * FROM schema_versions"))
    {
        // With two scripts, versions up to 2 pass and 3 is refused. An unregistered area is
        // refused too, so renaming one locks out existing stores.
        if (!Areas().contains(area) || version > Areas().at(area).size())
        {
            throw StoreError(fmt::format(
                "The database was written by a newer Dodu (\"{}\" is at version {}). Update this one.", area, version));
        }
    }
}
}

RegisterSchema::RegisterSchema(std::string area, std::vector<Sql> migrations)
{
    if (!Areas().emplace(area, std::move(migrations)).second)
        throw std::logic_error("Two schemas are named " + area);
}

void Migrate(Database& db)
{
    db.RunScript("BEGIN; CREATE TABLE IF NOT EXISTS schema_versions (area TEXT PRIMARY KEY, version INTEGER NOT NULL) "
                 "STRICT");
    RefuseNewerSchema(db);
    for (const auto& [area, migrations] : Areas())
    {
        auto version = db.One<std::size_t>("SELECT version FROM schema_versions WHERE area = ?", area).value_or(0);
        while (version < migrations.size())
        {
            // At version 1 of 3 this runs migrations[1] and stores 2, then runs migrations[2] and
            // stores 3.
            db.RunScript(migrations[version++]);
            db.Run("REPLACE INTO schema_versions VALUES (?, ?)", area, version);
        }
    }
    db.RunScript("COMMIT");
}
}
