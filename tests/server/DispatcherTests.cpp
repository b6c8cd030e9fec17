#include "ServerTest.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Wallet.hpp"

namespace Ferrowind::Server
{
namespace
{
/// Pays out, and then ends as its argument says.
Json PayForTest(Call& call)
{
    Wallet::Grant(call, CurrencyCode::pdd, 5);
    const std::string ending = call.Text("Ending");
    Require(ending != "refuse", "no");
    if (ending == "overdraw")
        call.db.Run("UPDATE balances SET amount = -1");
    return {{"balance", Wallet::Balance(call, CurrencyCode::pdd)}};
}

Json EchoForTest(Call& call)
{
    return call.Arg<int>("number");
}

/// Pays out what quick work reckons, or what slow work reckons when asked to ponder, one at a time for an account.
/// Quick work asked to look answers with the balance that its store shows instead, and pays nothing.
Json ReckonForTest(Call& call)
{
    const int number = call.Arg<int>("number");
    Require(number >= 0 && number < 1000, "no");
    const bool looks = call.OptionalArg<bool>("look").value_or(false);
    QuickWork reckon = [number, looks, account = call.account](Database& store) {
        const auto seen = [&] {
            return store.One<int>("SELECT amount FROM balances WHERE account_id = ? AND currency = ?", account,
                                  CurrencyCode::pdd);
        };
        return std::to_string(looks ? seen().value_or(0) : 2 * number);
    };
    const std::string reckoned =
        call.OptionalArg<bool>("ponder").value_or(false)
            ? call.Await([number] { return std::to_string(2 * number); }, {{"pondering of " + call.account, 1}})
            : call.AwaitQuick([&] { return reckon; }, {{"reckoning of " + call.account, 1}});
    if (looks)
        return {{"seen", std::stoi(reckoned)}};
    Wallet::Grant(call, CurrencyCode::pdd, std::stoi(reckoned));
    return {{"balance", Wallet::Balance(call, CurrencyCode::pdd)}};
}

int runsOnTheCore = 0;

/// Doubles the balance, which it reads after its quick work, which runs beside the core first, has read it as well.
/// Asked to scribble, it first adds to the balance, and so reads what it wrote itself.
Json DoubleForTest(Call& call)
{
    runsOnTheCore += call.beside ? 0 : 1;
    if (call.OptionalArg<bool>("scribble").value_or(false))
        Wallet::Grant(call, CurrencyCode::pdd, 1000);
    const auto make = [&]() -> QuickWork {
        return [account = call.account](Database& store) {
            return std::to_string(store
                                      .One<int>("SELECT amount FROM balances WHERE account_id = ? AND currency = ?",
                                                account, CurrencyCode::pdd)
                                      .value_or(0));
        };
    };
    const int seen = std::stoi(call.AwaitQuick(make, {QuickLaneOf(call.account)}));
    const int balance = Wallet::Balance(call, CurrencyCode::pdd);
    call.db.Run("UPDATE balances SET amount = ? WHERE account_id = ? AND currency = ?", 2 * balance, call.account,
                CurrencyCode::pdd);
    return {{"balance", 2 * balance}, {"seen", seen}};
}

const RegisterFunctions functions({{"payForTest", PayForTest},
                                   {"reckonForTest", ReckonForTest},
                                   {.name = "doubleForTest", .handler = DoubleForTest, .runsBeside = true}});
const RegisterRoutes routes({WebApiRoute("/api/echo_for_test", EchoForTest)});

class Dispatch : public ServerTest
{
protected:
    int Balance(const TestPlayer& player)
    {
        return server.As(player.id, [](Call& call) { return Wallet::Balance(call, CurrencyCode::pdd); });
    }

    /// The argument that the function asks for next, if it asks for one.
    std::string MissingArgument(const std::string& name, const Json& arguments)
    {
        const std::string problem = ana.Try(name, arguments).serviceError.value_or(ServiceError{}).message;
        return problem.ends_with(": missing") ? problem.substr(0, problem.find(':')) : "";
    }

    const int start = Balance(ana);
};

TEST_F(Dispatch, EveryFunctionRefusesAMissingOrForgedSession)
{
    const std::set<std::string_view> open{"SignInWithCustomId", "SignInWithEmail", "SignInWithIdentity",
                                          "SendRecoveryEmail"};
    const std::string biasSecret = bia.backend.Session().substr(bia.id.size());
    for (const std::string& session : {std::string(), ana.id, ana.id + biasSecret, ana.backend.Session() + "0"})
    {
        ana.backend.SetSession(session);
        for (const auto& [name, function] : AllFunctions())
            EXPECT_EQ(ana.Try(std::string(name)).Is(ErrorCode::NotSignedIn), !open.contains(name)) << name;
    }
}

// Learns each function's arguments from its complaints, and tries every odd value in each.
TEST_F(Dispatch, EveryFunctionSurvivesWronglyTypedArguments)
{
    const Json oddValues = ParseJson(R"([true, -1, 0, 2147483647, 1e30, 0.5, "", "'; DROP TABLE accounts; --", "{",
        "[null]", [], [[1], null], ["x"], {}, {"a": {"b": 1}}, "a@example.org"])");
    const std::function<void(const std::string&, const Json&)> explore = [&](const std::string& name, Json arguments) {
        const std::string missing = MissingArgument(name, arguments);
        std::set<std::string> followed;
        for (const Json& value : missing.empty() ? Json::array() : oddValues)
        {
            arguments[missing] = value;
            if (followed.insert(MissingArgument(name, arguments)).second)
                explore(name, arguments);
        }
    };
    for (const auto& [name, function] : AllFunctions())
    {
        ana.backend.SetSession(TestPlayer(server).backend.Session());
        explore(std::string(name), Json::object());
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()) << name;
    }
}

TEST_F(Dispatch, AFailedCallChangesNothingAndSparesThoseCommittedWithIt)
{
    std::vector<BackendReply> replies;
    for (const Json& ending : {Json("well"), Json("refuse"), Json("overdraw"), Json::array(), Json("well")})
        ana.backend.Call({"payForTest", {{"Ending", ending}}}, [&](BackendReply reply) { replies.push_back(reply); });
    ana.transport->Poll();

    ASSERT_EQ(replies.size(), 5U);
    EXPECT_EQ(replies[1].Refusal(), "no");
    EXPECT_THAT(replies[2], FailsWith(ErrorCode::ServerFault));
    EXPECT_THAT(replies[3], FailsWith(ErrorCode::BadRequest));
    EXPECT_EQ(Balance(ana), start + 10);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("CHECK constraint")));
}

TEST_F(Dispatch, NothingIsAcknowledgedThatAFullDiskLost)
{
    server.Db().RunScript("PRAGMA max_page_count = 1");
    std::vector<BackendReply> replies;
    const auto keep = [&](BackendReply reply) { replies.push_back(reply); };
    ana.backend.Call({"payForTest", {{"Ending", "well"}}}, keep);
    ana.backend.Call({"UpdateUserData", {{"Data", {{"mg", std::string(8000, 'x')}}}}}, keep);
    ana.transport->Poll();

    EXPECT_THAT(replies.at(1), FailsWith(ErrorCode::ServerFault));
    EXPECT_EQ(Balance(ana), start + (replies.at(0).Ok() ? 5 : 0));
    EXPECT_TRUE(ana.Try("GetTime").Ok());
    EXPECT_FALSE(log.TakeErrors().empty());
}

// While the disk takes one commit, the next requests run, and wait for their own.
TEST_F(Dispatch, NoAnswerComesBeforeTheDiskHasItsCommit)
{
    std::vector<std::function<void(bool)>> flushes;
    server.Requests().SetFlusher([&](std::function<void(bool)> done) { flushes.push_back(std::move(done)); });
    std::vector<BackendReply> replies;
    const auto pay = [&] {
        ana.backend.Call({"payForTest", {{"Ending", "well"}}}, [&](BackendReply reply) { replies.push_back(reply); });
        ana.transport->Poll();
    };

    pay();
    pay();
    EXPECT_TRUE(replies.empty());
    ASSERT_EQ(flushes.size(), 1u) << "the second waits for the first flush";
    flushes[0](true);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].Ok());

    ana.transport->Poll();
    ASSERT_EQ(flushes.size(), 2u);
    flushes[1](false);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_THAT(replies[1], FailsWith(ErrorCode::ServerFault));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("disk")));

    pay();
    server.Requests().SetFlusher({});
    ASSERT_EQ(replies.size(), 3u) << "taking the flusher away flushes and answers what waited";
    EXPECT_TRUE(replies[2].Ok());
    pay();
    EXPECT_EQ(replies.size(), 4u);
}

// Quick work, such as playing a fight again, goes to its own threads with the next commit, however much slow work
// waits for its turn; its lane still keeps a second piece for the same account out, and what it reckons is paid once.
TEST_F(Dispatch, QuickWorkNeverWaitsBehindSlowWork)
{
    std::deque<std::function<void()>> slow;
    std::deque<std::function<void()>> quick;
    server.Requests().SetWorker(
        [&](SlowWork work, std::function<void(std::string)> done) {
            slow.emplace_back([work = std::move(work), done = std::move(done)] { done(work()); });
            return true;
        },
        1);
    server.Requests().SetQuickWorker([&](QuickWork work, std::function<void(std::string)> done) {
        quick.emplace_back([&, work = std::move(work), done = std::move(done)] { done(work(server.Db())); });
        return true;
    });
    std::vector<BackendReply> replies;
    const auto send = [&](TestPlayer& player, Json arguments) {
        player.backend.Call({"reckonForTest", std::move(arguments)},
                            [&](BackendReply reply) { replies.push_back(std::move(reply)); });
        player.transport->Poll();
    };

    send(bia, {{"number", 1}, {"ponder", true}});
    send(ana, {{"number", 2}, {"ponder", true}});
    send(ana, {{"number", 3}});
    send(ana, {{"number", 4}});
    EXPECT_EQ(slow.size(), 1u) << "the slow worker takes one at a time";
    ASSERT_EQ(quick.size(), 1u) << "the quick one went ahead of the waiting slow one";
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_THAT(replies[0], FailsWith(ErrorCode::Busy)) << "the second in its lane";

    std::exchange(quick, {}).front()();
    ana.transport->Poll();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1].result, (Json{{"balance", start + 6}}));
    EXPECT_EQ(slow.size(), 1u);
    while (!slow.empty())
    {
        std::exchange(slow, {}).front()();
        ana.transport->Poll();
        bia.transport->Poll();
    }
    EXPECT_EQ(replies.size(), 4u);
    EXPECT_EQ(Balance(bia), start + 2);
    EXPECT_EQ(Balance(ana), start + 10) << "the refused reckoning paid nothing";
    server.Requests().SetQuickWorker({});
    server.Requests().SetWorker({});
}

// A request that waits its turn for slow work tells its connection so, which may give way meanwhile; once it has, the
// request's turn does no work for nobody, and its answer says the server is busy.
TEST_F(Dispatch, SlowWorkIsNotDoneForAConnectionThatGaveWayWhileItWaited)
{
    std::deque<std::function<void()>> slow;
    server.Requests().SetWorker(
        [&](SlowWork work, std::function<void(std::string)> done) {
            slow.emplace_back([work = std::move(work), done = std::move(done)] { done(work()); });
            return true;
        },
        1);
    const auto ponder = [](TestPlayer& player) {
        return EncodeRequest({.name = "reckonForTest", .arguments = {{"number", 1}, {"ponder", true}}, .token = "t"},
                             player.backend.Session());
    };
    TestPlayer cid(server);
    std::map<std::string, std::vector<bool>> told;
    std::set<std::string> gone;
    std::map<std::string, WebResponse> replies;
    for (TestPlayer* player : {&ana, &bia, &cid})
    {
        server.Requests().Handle(
            ponder(*player), [&, id = player->id](WebResponse response) { replies[id] = std::move(response); }, {},
            [&, id = player->id](bool waits) {
                told[id].push_back(waits);
                return !gone.contains(id);
            });
    }
    server.Requests().Commit();
    EXPECT_EQ(slow.size(), 1u);
    EXPECT_EQ(told[bia.id], std::vector{true});
    gone.insert(bia.id);
    while (!slow.empty())
    {
        std::exchange(slow, {}).front()();
        server.Requests().Commit();
    }
    EXPECT_EQ(told[bia.id], (std::vector{true, false}));
    EXPECT_EQ(told[cid.id], (std::vector{true, false}));
    EXPECT_EQ(Balance(ana), start + 2);
    EXPECT_EQ(Balance(bia), start) << "no work, no pay";
    EXPECT_EQ(Balance(cid), start + 2);
    ASSERT_TRUE(replies.contains(bia.id));
    EXPECT_THAT(replies[bia.id].body, testing::HasSubstr("busy"));
    server.Requests().SetWorker({});
}

// Quick work reads a store of its own, which sees only what is committed: it begins once the requests that ran before
// it are, so it reads what they wrote, in the same batch or an earlier one.
TEST_F(Dispatch, QuickWorkReadsWhatTheRequestsBeforeItWrote)
{
    const std::unique_ptr<Database> reader = server.Db().OpenReader();
    std::vector<std::string> seen;
    std::deque<std::function<void()>> answers;
    server.Requests().SetQuickWorker([&](QuickWork work, std::function<void(std::string)> done) {
        // Read as soon as it is handed over, as a thread of the quick work would.
        seen.push_back(work(*reader));
        answers.emplace_back([done = std::move(done), result = seen.back()] { done(result); });
        return true;
    });
    const std::string session = ana.backend.Session();
    const auto request = [&](const char* function, const Json& arguments) {
        return EncodeRequest({.name = function, .arguments = arguments, .token = function}, session);
    };
    std::vector<WebResponse> replies;
    const auto keep = [&](WebResponse response) { replies.push_back(std::move(response)); };
    server.Requests().Handle(request("payForTest", {{"Ending", "pay"}}), keep);
    server.Requests().Handle(request("reckonForTest", {{"number", 0}, {"look", true}}), keep);
    server.Requests().Commit();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::to_string(start + 5)) << "what the payment before it wrote";
    while (!answers.empty())
    {
        std::exchange(answers, {}).front()();
        server.Requests().Commit();
    }
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(DecodeReply(replies[1]).result, (Json{{"seen", start + 5}}));
    server.Requests().SetQuickWorker({});
}

// A call that runs beside the core runs there whole, with its quick work, on a store that only reads, and the core
// makes its writes without running it, so long as nothing that the call read has changed meanwhile; otherwise the core
// runs it with the quick work's result. Its session is checked before, so that it takes its own account's lane.
TEST_F(Dispatch, ACallThatRunsBesideTheCoreRunsThereOnceUnlessWhatItReadChanged)
{
    const std::unique_ptr<Database> reader = server.Db().OpenReader();
    std::deque<std::function<void()>> answers;
    server.Requests().SetQuickWorker([&](QuickWork work, std::function<void(std::string)> done) {
        answers.emplace_back([done = std::move(done), result = work(*reader)] { done(result); });
        return true;
    });
    std::vector<WebResponse> replies;
    const auto send = [&](const std::string& session, const Json& arguments) {
        server.Requests().Handle(EncodeRequest({.name = "doubleForTest", .arguments = arguments}, session),
                                 [&](WebResponse response) { replies.push_back(std::move(response)); });
        server.Requests().Commit();
    };
    const auto finish = [&] {
        while (!answers.empty())
        {
            std::exchange(answers, {}).front()();
            server.Requests().Commit();
        }
    };

    ana.Call("payForTest", {{"Ending", "well"}});
    int balance = start + 5;
    const int runsBefore = runsOnTheCore;
    const std::int64_t againBefore = server.Requests().RunAgain();
    send(ana.backend.Session(), Json::object());
    send(ana.backend.Session(), Json::object());
    send(ana.id + bia.backend.Session().substr(bia.id.size()), Json::object());
    EXPECT_EQ(answers.size(), 1u) << "one at a time for ana, and nothing for a forged session";
    finish();
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_THAT(DecodeReply(replies[0]), FailsWith(ErrorCode::Busy));
    EXPECT_THAT(DecodeReply(replies[1]), FailsWith(ErrorCode::NotSignedIn));
    EXPECT_EQ(DecodeReply(replies[2]).result, (Json{{"balance", 2 * balance}, {"seen", balance}}));
    EXPECT_EQ(runsOnTheCore, runsBefore) << "the core only made its writes";
    balance *= 2;
    EXPECT_EQ(Balance(ana), balance);

    // A payment that the core makes after the call has read the balance beside it is not lost: the core doubles the
    // balance as it stands.
    send(ana.backend.Session(), Json::object());
    ana.Call("payForTest", {{"Ending", "well"}});
    finish();
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(DecodeReply(replies[3]).result, (Json{{"balance", 2 * (balance + 5)}, {"seen", balance}}));
    EXPECT_EQ(runsOnTheCore, runsBefore + 1);
    balance = 2 * (balance + 5);
    EXPECT_EQ(Balance(ana), balance);

    // Beside the core a call cannot read what it wrote itself, so the core runs it again.
    send(ana.backend.Session(), {{"scribble", true}});
    finish();
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(DecodeReply(replies[4]).result, (Json{{"balance", 2 * (balance + 1000)}, {"seen", balance}}));
    EXPECT_EQ(runsOnTheCore, runsBefore + 2);
    EXPECT_EQ(Balance(ana), 2 * (balance + 1000));
    EXPECT_EQ(server.Requests().RunAgain(), againBefore + 2);

    // The core's check before the call only reads the session, which the call renews, when due, with its other writes.
    const auto renewed = [&] {
        return *server.Db().One<DateTime>("SELECT max(renewed_at) FROM sessions WHERE account_id = ?", ana.id);
    };
    const DateTime aged(server.Now() - std::chrono::hours(2));
    server.Db().Run("UPDATE sessions SET renewed_at = ? WHERE account_id = ?", aged, ana.id);
    send(ana.backend.Session(), Json::object());
    EXPECT_EQ(renewed(), aged);
    finish();
    EXPECT_GT(renewed(), aged);
    EXPECT_EQ(server.Requests().RunAgain(), againBefore + 2);
    server.Requests().SetQuickWorker({});
}

// A connection parses a call's body before the core takes it; what it hands over must be answered as the text would.
TEST_F(Dispatch, ABodyParsedAheadIsAnsweredAsItsText)
{
    const std::string session = ana.backend.Session();
    const std::pair<const char*, std::string> calls[] = {
        {"getPlayerInventory", R"({"arguments": {}, "token": "t"})"},
        {"payForTest", R"({"arguments": {"Ending": "refuse"}})"},
        {"payForTest", R"({"arguments": {"Ending": []}})"},
        {"payForTest", R"({"arguments": [1]})"},
        {"payForTest", R"([1])"},
        {"payForTest", R"({"arguments": )"},
        {"payForTest", ""},
    };
    for (const auto& [function, body] : calls)
    {
        const WebRequest request{.method = WebMethod::Post,
                                 .address = std::string(ServerPath::calls) + function,
                                 .contentType = std::string(jsonContentType),
                                 .body = body,
                                 .session = session};
        std::vector<WebResponse> answers;
        const auto keep = [&](WebResponse response) { answers.push_back(std::move(response)); };
        server.Requests().Handle(request, keep);
        server.Requests().Handle(request, keep, Dispatcher::ParseAhead(request));
        server.Requests().Commit();
        ASSERT_EQ(answers.size(), 2u) << body;
        EXPECT_EQ(answers[1].status, answers[0].status) << body;
        EXPECT_EQ(answers[1].body, answers[0].body) << body;
    }
    EXPECT_EQ(Balance(ana), start);
    EXPECT_FALSE(Dispatcher::ParseAhead({.method = WebMethod::Get, .address = "/files/version.json"}));
}

TEST_F(Dispatch, ARepeatedTokenGetsTheStoredReplyAndChangesNothing)
{
    const Json arguments{{"Ending", "well"}, {"Token", "once"}};
    const Json first = ana.Call("payForTest", arguments);
    ana.Call("payForTest", {{"Ending", "well"}, {"Token", "twice"}});

    EXPECT_EQ(TestPlayer(server, ana.deviceId).Call("payForTest", arguments), first);
    EXPECT_EQ(Balance(ana), start + 10);
    bia.Call("payForTest", arguments);
    EXPECT_EQ(Balance(bia), start + 5) << "a token belongs to its account";
}

TEST_F(Dispatch, TheWebApiChecksItsKey)
{
    const auto post = [&](const std::string& key) {
        const Json body{{"data", {{"key", key}, {"number", 7}}}};
        return ana.Web({WebMethod::Post, "/api/echo_for_test", jsonContentType, DumpJson(body)});
    };
    EXPECT_EQ(post(server.setup.settings.webApiKey).body, R"({"data":7})");
    EXPECT_EQ(post("guess").status, 403);
}
}
}
