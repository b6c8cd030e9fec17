// One page of a board of 100,000 avatars, asked for by the one who is last. Target: under 10 ms.

#include "hosting/TestPlayer.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/ranks/Standings.hpp"

#include <benchmark/benchmark.h>

namespace Ferrowind::Testing
{
namespace
{
constexpr int avatarCount = 100'000;

/// Gives the id of the one without points.
std::string FillBoard(Server::Call& call)
{
    call.db.RunScript("BEGIN");
    const AvatarData last = Server::Avatars::Add(call, "a_m_l_1", "Bench");
    Server::Standings::AddScore(call, last.characterId, 0);
    for (int number = 1; number < avatarCount; ++number)
    {
        const std::string id = fmt::format("{:016X}", number);
        call.db.Run("INSERT INTO avatars (id, account_id, name, content) SELECT ?, account_id, name, content "
                    "FROM avatars WHERE id = ?",
                    id, last.characterId);
        Server::Standings::AddScore(call, id, 1 + number * 7919 % 5000);
    }
    call.db.RunScript("COMMIT");
    return last.characterId;
}

void RankPage(benchmark::State& state)
{
    TestServer server;
    TestPlayer player(server);
    const Json request{
        {"key", server.setup.settings.webApiKey},       {"year", "2026"}, {"season", "s1"}, {"boards", {"season"}},
        {"avatar_id", server.As(player.id, FillBoard)}, {"page", 1}};
    const WebRequest page{WebMethod::Post, "/api/ranks/rank", jsonContentType, DumpJson({{"data", request}})};
    if (ParseJson(player.Web(page).body)["data"][0]["data"].back()["rank"] != avatarCount)
        std::abort();
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(player.Web(page));
}

BENCHMARK(RankPage)->Iterations(200)->Unit(benchmark::kMillisecond);
}
}

BENCHMARK_MAIN();
