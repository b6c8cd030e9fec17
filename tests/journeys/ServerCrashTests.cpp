#include "fight/replay/ComputerFight.hpp"
#include "hosting/TestServer.hpp"
#include "protocol/Envelope.hpp"
#include "protocol/Secrets.hpp"
#include "records/FightReport.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "services/network/NetworkTransport.hpp"
#include "testing/Folders.hpp"
#include "testing/Process.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace Ferrowind
{
namespace
{
using namespace std::chrono_literals;
using Testing::Process;

/// How often the server is killed. DODU_KILLS sets another number for a longer search.
int Kills()
{
    const char* kills = std::getenv("DODU_KILLS");
    return kills ? std::atoi(kills) : 25;
}

/// A purchase whose effect the catalogue fixes.
struct Purchase
{
    const char* item;
    const char* pays;
    int price;
    const char* gets;
    int amount;
};

constexpr Purchase checks{"check1", "TK", 20, "CK", 1000};
constexpr Purchase tokens{"token1", "CK", 2000, "TK", 20};

/// A device that talks to a server in another process, which may die under it at any moment.
class Device
{
public:
    void Connect(const std::string& url) { transport = std::make_unique<NetworkTransport>(url); }

    /// Sends the request and waits for its answer, which is none at all when the server died.
    BackendReply Try(const BackendRequest& request)
    {
        std::optional<WebResponse> answer;
        transport->Send(EncodeRequest(request, session), [&](WebResponse response) { answer = std::move(response); });
        while (!answer)
        {
            transport->Poll();
            std::this_thread::sleep_for(1ms);
        }
        return DecodeReply(*answer);
    }

    /// Sends the request and, `killAfter` from now, kills the server if it has not answered yet.
    std::optional<BackendReply> TryWhileKilling(const BackendRequest& request, Process& server,
                                                std::chrono::microseconds killAfter)
    {
        std::optional<WebResponse> answer;
        transport->Send(EncodeRequest(request, session), [&](WebResponse response) { answer = std::move(response); });
        const auto deadline = std::chrono::steady_clock::now() + killAfter;
        while (!answer && std::chrono::steady_clock::now() < deadline)
            transport->Poll();
        server.Signal(SIGKILL);
        while (!answer)
        {
            transport->Poll();
            std::this_thread::sleep_for(1ms);
        }
        const BackendReply reply = DecodeReply(*answer);
        return reply.Ran() ? std::optional(reply) : std::nullopt;
    }

    Json Call(const std::string& name, Json arguments = {})
    {
        const BackendReply reply = Try({name, std::move(arguments)});
        if (!reply.Ran())
            throw std::runtime_error(name + ": " + reply.Problem());
        return reply.result;
    }

    std::string session;

private:
    std::unique_ptr<Transport> transport;
};

/// All that the operations below can change.
Json StateOf(Device& device)
{
    return {{"balances", device.Call("GetPlayerCombinedInfo")["VirtualCurrency"]},
            {"inventory", device.Call("getPlayerInventory")},
            {"start", device.Call("getAllPlayerStartData")},
            {"avatar", device.Call("getCurrentAvatar")}};
}

/// A fight against the computer played to its end, as the device's game would report it: with the avatar and the cards
/// that the server says it has, against the gentle partner of a player's first sparring, never defending when it can
/// attack so that no penalty decides it.
std::vector<PlayedRound> PlayFight(Device& device, const std::string& avatar, std::uint64_t seed)
{
    const GameData& data = *Testing::SharedGameData();
    const MatchTables tables{data.rules, data.cards, data.avatars, data.products};
    FightCorner player{std::make_shared<AvatarData>(), {}};
    player.avatar->characterId = avatar;
    player.avatar->content = FromJson<AvatarContentData>(device.Call("getAvatarAttributes", {{"CharacterId", avatar}}));
    const Json held = device.Call("getPlayerInventory")["cards"];
    const Json hand = device.Call("getAvatarInventory", {{"CharacterId", avatar}})["cards"];
    for (const Json& entry : hand)
    {
        const auto listed = data.FindCard(entry["itemId"].get<std::string>());
        const auto own =
            std::ranges::find_if(held, [&](const Json& card) { return card["itemId"] == entry["itemId"]; });
        if (!listed || own == held.end())
            continue;
        const auto card = std::make_shared<CardData>(FromJson<CardData>(*own));
        card->displayName = listed->displayName;
        card->content.at = listed->content.at;
        card->content.rs = listed->content.rs;
        player.deck.push_back(card);
    }
    const FightDice dice(seed);
    const ComputerOpponent opponent{.playerLevel = player.avatar->content.lv, .sparringPartner = true};
    ComputerFight fight(tables,
                        {.player = std::move(player),
                         .computer = MakeComputerCorner(tables, dice, opponent),
                         .type = TypeMatch::PVE,
                         .lastRound = data.rules.gameRules->maxRounds},
                        dice);
    Random picks(seed);
    std::vector<PlayedRound> rounds;
    while (!fight.IsOver())
    {
        CardList attacks = fight.Hand();
        std::erase_if(attacks, [](const CardPtr& card) { return CardUtil::IsDefense(card->content.at->tp); });
        const CardList& choice = attacks.empty() ? fight.Hand() : attacks;
        PlayedRound& round =
            rounds.emplace_back(choice.empty() ? PlayedRound() : PlayedRound{picks.Pick(choice)->itemId});
        fight.Play(round.cd);
        if (fight.AwaitsChance())
        {
            round.cv = picks.Value();
            fight.Chance(*round.cv);
        }
    }
    return rounds;
}

Json After(Json state, const Purchase& purchase)
{
    state["balances"][purchase.pays] = state["balances"][purchase.pays].get<int>() - purchase.price;
    state["balances"][purchase.gets] = state["balances"][purchase.gets].get<int>() + purchase.amount;
    return state;
}

class ServerCrash : public testing::Test
{
protected:
    /// With a limit, no file of the server's may grow beyond that many bytes, as if its disk were full.
    void Start(std::optional<rlim_t> fileLimit = std::nullopt)
    {
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        if (fileLimit)
        {
            // The server inherits both: a write past the limit fails instead of killing it.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limited{*fileLimit, before.rlim_max};
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        // The fights below are played faster than anyone could.
        const auto config = folder.Path() / "quick.toml";
        std::ofstream(config) << "[fights]\npacingShare = 0\n";
        server.emplace("dodu-server", std::vector<std::string>{"--data", folder.Path(), "--listen", "127.0.0.1:0",
                                                               "--config", config.string()});
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_DFL);
        device.Connect(server->Await("listening on "));
    }

    void SignIn()
    {
        const Json signIn = device.Call(
            "SignInWithCustomId", {{"TitleId", "D0DU1"}, {"CustomId", Secrets::NewToken()}, {"CreateAccount", true}});
        ASSERT_TRUE(signIn.contains("Session")) << DumpJson(signIn);
        device.session = signIn["Session"];
    }

    static BackendRequest Buy(const Purchase& purchase)
    {
        return {"PurchaseItem",
                {{"ItemId", purchase.item},
                 {"CatalogVersion", "Products"},
                 {"VirtualCurrency", purchase.pays},
                 {"Price", purchase.price},
                 {"Token", Secrets::NewToken()}}};
    }

    void ExpectStoreIsWhole()
    {
        server.reset();
        SQLite::Database db((folder.Path() / "dodu.sqlite").string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }

    Testing::TemporaryFolder folder;
    std::optional<Process> server;
    Device device;
};

// The server dies in the middle of purchases and settlements, again and again. Whatever it answered is still there
// when it comes back, a request that it never answered took effect at most once, and the store stays whole.
TEST_F(ServerCrash, KeepsWhatItAnsweredAndNothingTwice)
{
    Start();
    SignIn();
    const std::string avatar = device.Call("addFreeAvatar", {{"itemId", "a_m_l_1"}, {"name", "Kai"}})["CharacterId"];

    std::mt19937 random(7);
    Json state = StateOf(device);
    // How the kills fell: before the answer with the work undone or done, and after it.
    int undone = 0, doneUnanswered = 0, answered = 0;
    for (int kill = 0; kill < Kills(); ++kill)
    {
        // A few answered operations, then one that the server may or may not finish before it dies.
        const int before = std::uniform_int_distribution(0, 3)(random);
        for (int step = 0; step <= before; ++step)
        {
            const int tk = state["balances"]["TK"], ck = state["balances"]["CK"];
            const Purchase* purchase = tk >= checks.price ? &checks : ck >= tokens.price ? &tokens : nullptr;
            const bool settle = !purchase || std::bernoulli_distribution(0.3)(random);
            const bool last = step == before;

            BackendRequest request;
            if (settle)
            {
                const Json opened = device.Call("setLastCombat", {{"Type", "PVE"}, {"Token", Secrets::NewToken()}});
                request = {"updateAfterMatch",
                           {{"CharacterId", avatar},
                            {"Type", "PVE"},
                            {"Resolution", "Win"},
                            {"Situation", "EndPoint"},
                            {"Adversary", 1},
                            {"Premium", PremiumWins()},
                            {"Info", FightInfo{12}},
                            {"Played", PlayFight(device, avatar, opened["Seed"].get<std::uint64_t>())},
                            {"Token", Secrets::NewToken()}}};
            }
            else
            {
                request = Buy(*purchase);
            }

            if (!last)
            {
                ASSERT_TRUE(device.Try(request).Ok()) << request.name;
                state = StateOf(device);
                continue;
            }

            const auto killAfter = std::chrono::microseconds(std::uniform_int_distribution(0, 30'000)(random));
            const std::optional<BackendReply> reply = device.TryWhileKilling(request, *server, killAfter);
            server.reset();
            Start();
            const Json found = StateOf(device);
            (reply ? answered : found == state ? undone : doneUnanswered) += 1;
            if (purchase && !settle)
            {
                const Json bought = After(state, *purchase);
                if (reply)
                    EXPECT_EQ(found, bought) << "an answered purchase was lost, at kill " << kill;
                else
                    EXPECT_TRUE(found == state || found == bought) << "a purchase half done, at kill " << kill;
            }
            else if (reply)
            {
                EXPECT_NE(found, state) << "an answered settlement was lost, at kill " << kill;
            }

            // The game tries again with the same token: the work is done once in all.
            ASSERT_TRUE(device.Try(request).Ok()) << request.name << " at kill " << kill;
            const Json once = StateOf(device);
            if (found != state)
                EXPECT_EQ(once, found) << request.name << " took effect twice, at kill " << kill;
            if (purchase && !settle)
                EXPECT_EQ(once, After(state, *purchase)) << "at kill " << kill;
            ASSERT_TRUE(device.Try(request).Ok());
            EXPECT_EQ(StateOf(device), once) << request.name << " took effect again, at kill " << kill;
            state = once;
        }
    }
    RecordProperty("killsBeforeTheWork", undone);
    RecordProperty("killsBeforeTheAnswer", doneUnanswered);
    RecordProperty("killsAfterTheAnswer", answered);
    EXPECT_GT(undone + doneUnanswered, 0) << "no kill fell inside a request";
    ExpectStoreIsWhole();
}

// With its disk full, the server refuses what it cannot keep, keeps all that it answered, and goes on when there is
// room again.
TEST_F(ServerCrash, RefusesWritesOnAFullDiskAndDamagesNothing)
{
    Start();
    SignIn();
    device.Call("PurchaseItem", Buy(checks).arguments);
    server.reset();

    const auto store = folder.Path() / "dodu.sqlite";
    Start(std::filesystem::file_size(store) + 256 * 1024);
    Json state = StateOf(device);
    std::optional<BackendReply> refused;
    for (int purchase = 0; purchase < 2000 && !refused; ++purchase)
    {
        // Back and forth between the two currencies, so that money never runs out.
        const int tk = state["balances"]["TK"];
        const Purchase& next = tk >= checks.price ? checks : tokens;
        const BackendReply reply = device.Try(Buy(next));
        if (!reply.Ok())
        {
            refused = reply;
            break;
        }
        state = After(state, next);
        ASSERT_EQ(StateOf(device), state) << "after purchase " << purchase;
    }
    ASSERT_TRUE(refused) << "the disk never filled";
    EXPECT_TRUE(refused->serviceError) << refused->Problem();
    EXPECT_EQ(StateOf(device), state) << "a refused purchase changed something";

    server.reset();
    Start();
    EXPECT_EQ(StateOf(device), state);
    EXPECT_TRUE(device.Try(Buy(state["balances"]["TK"].get<int>() >= checks.price ? checks : tokens)).Ok());
    ExpectStoreIsWhole();
}
}
}
