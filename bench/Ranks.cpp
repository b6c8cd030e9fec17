// One page of a board of 100,000 avatars, asked for by the one who is last. Target: under 10 ms.
// And what a frame of the rank screen costs while a full league of 100 rows, each with its picture, scrolls by.
// Target: a p99 of 2 ms and 100 draw calls.

#include "engine/ui/ScrollView.hpp"
#include "game/screens/rank/RankListUI.hpp"
#include "hosting/TestPlayer.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/fights/FightEarnings.hpp"
#include "server/ranks/Standings.hpp"
#include "support/FrameMeter.hpp"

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

/// 250 accounts, each with an avatar that has scored and a picture of its own.
void FillLeagues(Server::Core& server)
{
    const WebRequest request;
    Server::Call call(server.Shared(), request, std::nullopt);
    const std::string jpeg = Content::Current().LoadTexture("Textures/Avatars/Placeholder.png")->EncodeJpeg();
    const Server::FightReport win{TypeMatch::PVA, ResolutionMatch::Win, StateMatch::EndFinalized};
    for (int number = 1; number <= 250; ++number)
    {
        Server::Accounts::Create(call);
        const AvatarData avatar = Server::Avatars::Add(call, "a_m_l_1", fmt::format("Fighter {}", number));
        call.db.Run("INSERT INTO pictures VALUES (?, ?, CAST(? AS BLOB))", avatar.characterId, call.account, jpeg);
        Server::Standings::CountFight(call, avatar.characterId, win, number * 10);
    }
}

/// A screenful a second, down the gold league and back.
constexpr float unitsPerFrame = 12;

void ScrolledLeague(benchmark::State& state)
{
    FrameMeter::LeaveOutRasteriser();
    Driver game({.veteran = true, .draws = true});
    FillLeagues(*game.EmbeddedServer());
    while (!game.Tap("gold"))
    {
        for (const char* step : {"Close", "Refuse", "Rank"})
            game.Tap(step);
        game.Wait(1);
        if (Time::Now() > 60)
            throw std::runtime_error("the rank screen did not open");
    }
    game.Wait(3);
    const std::vector<Ref<RankInfoUI>> rows = Scene::Current().FindAll<RankInfoUI>();
    if (rows.size() != 100 ||
        !std::ranges::all_of(rows, [](const auto& row) { return row->GetObject().Find("picture")->IsActive(); }))
        throw std::runtime_error("the gold league is not full, or its pictures did not come");

    ScrollView& list = *Scene::Current().FindFirst<RankListUI>()->GetObject().GetComponentInChildren<ScrollView>();
    const FrameMeter meter(game);
    for ([[maybe_unused]] const auto run : state)
        for (const float step : {unitsPerFrame, -unitsPerFrame})
            game.WaitUntil([&] {
                list.SetOffset(list.Offset() + step);
                return step > 0 ? list.Offset() >= list.MaxOffset() : list.Offset() <= 0;
            });
    for (const auto& [name, value] : meter.Figures())
        state.counters[name] = value;
}

BENCHMARK(ScrolledLeague)->Iterations(1)->Unit(benchmark::kMillisecond);
}
}

BENCHMARK_MAIN();
