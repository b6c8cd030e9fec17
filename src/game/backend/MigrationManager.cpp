#include "game/backend/MigrationManager.hpp"

#include "game/backend/BackendUtil.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "protocol/Form.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
namespace
{
constexpr std::size_t stageCount = 7;
constexpr int maxPosts = 4;

void Warn(const std::string& problem)
{
    SystemUtil::Log<MigrationManager>("MigrateAccount Error: " + problem, LogType::Warning);
}

std::optional<MigrationData> ReadProgress(std::string_view text)
{
    try
    {
        return FromJson<MigrationData>(ParseJson(text));
    }
    catch (const JsonError& error)
    {
        Warn(error.what());
        return std::nullopt;
    }
}
}

/// A kind of identity that the earlier database knew players by.
struct MigrationManager::Identity
{
    const char* kind; ///< As the account's information names it.
    const char* type; ///< As the script does.
    MigrationData::Stages MigrationData::* stages;
};

Routine MigrationManager::InitializeCR()
{
    co_await MigrateAccount();
    EventUtil::Splash::OnInfoMsg.Raise("");
}

bool MigrationManager::TestMigrationDone(const MigrationData::Stages& stages)
{
    return stages.size() < stageCount || !std::ranges::all_of(stages, &MigrationData::Stages::Entry::second);
}

Routine MigrationManager::MigrateAccount()
{
    const BackendReply userData = co_await ServerCall("GetUserData");
    const BackendReply account = co_await ServerCall("GetAccountInfo");
    if (!userData || !account)
        co_return;
    const auto saved = JsonGet<std::string>(JsonAt(userData.result, "Data"), "mg", "{}");
    migrationData = ReadProgress(saved).value_or(MigrationData());

    for (const Identity identity :
         {Identity{"SocialNet", "FB", &MigrationData::fb}, Identity{"Google", "GP", &MigrationData::gp},
          Identity{"Email", "EM", &MigrationData::em}})
    {
        if (const auto userId = JsonFind<std::string>(account.result, identity.kind))
            co_return co_await MigrateIdentityCR(identity, *userId);
    }
}

Routine MigrationManager::MigrateIdentityCR(Identity identity, std::string userId)
{
    const Form form{{{"key", BackendUtil::GetServices().Settings().migrationKey},
                     {"type", identity.type},
                     {"userId", userId},
                     {"backendId", AuthManager::Instance()->BackendId()}}};
    for (int post = 0; post < maxPosts && TestMigrationDone(migrationData.*identity.stages); ++post)
    {
        EventUtil::Splash::OnInfoMsg.Raise(Texts::common::database_migration_warning());
        const WebResponse response = co_await HttpUtil::Send(form.Post(HttpUtil::WebHostAddress("migrate.php")));
        if (HttpUtil::HasRequestError(response))
            co_return Warn(response.Problem());

        migrationData = ReadProgress(response.body).value_or(migrationData);
        if (!migrationData.errors.empty())
            Warn(migrationData.errors);
    }
}
}
