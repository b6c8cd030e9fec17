/*
 * Checks what a call to the server does when its reply is lost, refused or late, when its session
 * has ended or its caller is gone, and how pushes reach the game. Three small functions are
 * registered with the server for this: a counter that shows how often a call took effect, one that
 * pushes to the caller, and one that echoes its arguments. The fixture signs in first, then Send
 * starts a call and Reply waits for its answer. Both share one reply slot, so a test has to take
 * an answer before it sends again.
 */
#include "BackendTest.hpp"
#include "game/backend/PushManager.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/popups/Popups.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/dispatch/Routes.hpp"
#include "server/push/Pushes.hpp"
#include "texts/auth.hpp"
#include "texts/common.hpp"

namespace Ferrowind::Testing
{
namespace
{
/// Counts the runs that took effect.
Json CountForTest(Server::Call& call)
{
    // Comes before the insert, so a refused run leaves the count as it was.
    Server::Require(!call.OptionalArg<bool>("Refuse"), "not_today");
    // One row for each account holds the count: the first run inserts '1' and a later one meets
    // the conflict and adds 1, so two runs return 1 and then 2.
    return {{"count", call.db
                          .One<int>("INSERT INTO user_data VALUES (?, 'count', '1') ON CONFLICT DO UPDATE SET "
                                    "value = value + 1 RETURNING CAST(value AS INTEGER)",
                                    call.account)
                          .value()}};
}

// The push goes to the caller's own account, so a test can send one to itself through the server.
Json PushForTest(Server::Call& call)
{
    Server::Pushes::Send(call, call.account, call.Text("Type"), call.Arg<Json>("Data"));
    return Json::object();
}

Json EchoForTest(Server::Call& call)
{
    return call.Text("env") + call.Text("word");
}

// These globals register from their constructors, so a server that a test starts later knows the
// names.
const Server::RegisterFunctions functions({{"countForTest", CountForTest}, {"pushForTest", PushForTest}});
const Server::RegisterRoutes routes({Server::WebApiRoute("/api/echo_for_test", EchoForTest)});

constexpr TextToken failure = Texts::auth::signout_fail_token;

class Calls : public BackendTest
{
protected:
    void SetUp() override
    {
        Start();
        AwaitSignIn();
    }

    void Send(const ServerCall& call)
    {
        // Without this, Reply would find the former answer and return it at once.
        reply.reset();
        call.Start([this](const BackendReply& answer) { reply = answer; });
    }

    // Waits for the answer, so a test that expects none yet has to look at the field itself
    // instead.
    const BackendReply& Reply()
    {
        Await("the reply", [this] { return reply.has_value(); });
        return *reply;
    }

    template <class Dialog>
    static bool IsOpen()
    {
        // Being in the list is not enough: a dialog counts only while it is showing.
        return std::ranges::any_of(PopupManager::Instance()->GetOpenModal(), [](const Ref<PopupBaseModal>& modal) {
            return modal.As<Dialog>() && modal->IsShowing();
        });
    }

    // The reply only tells that the server has sent the push. The push comes over a line of its
    // own, hence the short wait after it.
    void Push(const char* type, const Json& data)
    {
        Send(ServerCall("pushForTest", {{"Type", type}, {"Data", data}}));
        Reply();
        game->Wait(0.1);
    }

    std::optional<BackendReply> reply;
};

// The call goes out three times, once and for two retries, and two replies are lost after the
// function has run. The count is still 1, so the server knows a retry for the same call. The
// separate call after it gives 2.
TEST_F(Calls, ARetryAfterALostReplyTakesEffectOnce)
{
    game->Fault("countForTest", LoseReply, 2);
    Send(ServerCall("countForTest").Busy().OrRetry(failure));
    Tap("Retry");
    Tap("Retry");
    EXPECT_EQ(Reply().Get<int>("count"), 1);
    EXPECT_FALSE(IsOpen<PopupLoad1Modal>());

    Send(ServerCall("countForTest"));
    EXPECT_EQ(Reply().Get<int>("count"), 2);
}

TEST_F(Calls, CancelHandsTheFailureBackAndClosesTheBusyDialog)
{
    bool applied = false;
    // The server answers this call well. The check fails it, since it reads the count, a number,
    // as a list, and so Apply must not run.
    Send(ServerCall("countForTest")
             .Busy()
             .Check([](const Json& result) { return JsonGet<std::vector<int>>(result, "count").empty(); })
             .Apply([&](const Json&) { applied = true; })
             .OrRetry(failure));
    AwaitText(failure());
    EXPECT_TRUE(IsOpen<PopupLoad1Modal>());
    Tap("Cancel");
    // Reply() stands first because it waits: the flag and the dialog are looked at only once the
    // answer is in.
    EXPECT_FALSE(Reply() || applied || IsOpen<PopupLoad1Modal>());
}

TEST_F(Calls, AServerOutOfReachMayHaveADialogOfItsOwnThatQuits)
{
    // Sent twice, so that the same call meets both dialogs: the server's own refusal leads to the
    // one that hands the failure back, a server out of reach to the one that quits.
    const auto call = [] {
        return ServerCall("countForTest", {{"Refuse", true}})
            .OrRetry(failure)
            .OrQuitWhenUnreachable(Texts::common::server_time);
    };
    Send(call());
    AwaitText(failure());
    Tap("Cancel");
    EXPECT_EQ(Reply().Refusal(), "not_today");

    // This Refuse is the transport's fault and not the argument of that name: no answer of the
    // server comes back, so the second dialog shows.
    game->Fault("countForTest", Refuse, 1);
    Send(call());
    AwaitText(Texts::common::server_time());
    Tap("Cancel");
    EXPECT_FALSE(game->IsRunning());
}

TEST_F(Calls, ARefusalIsExpectedOrToldButNotRetried)
{
    // A part of the reason is enough for Expect: "today" is found in "not_today", and the refusal
    // comes back without a dialog.
    Send(ServerCall("countForTest", {{"Refuse", true}}).Expect("today").OrQuit(failure));
    EXPECT_EQ(Reply().Refusal(), "not_today");

    Send(ServerCall("countForTest", {{"Refuse", true}}).TellRefusal(failure).OrQuit(Texts::common::server_time));
    AwaitText(failure());
    // The answer is held back until the player has closed the message.
    EXPECT_FALSE(reply);
    Tap("Close");
    EXPECT_FALSE(Reply());
}

TEST_F(Calls, SilentRetriesWaitLongerEachTimeAndThenGiveUp)
{
    // The waits are 1, 2 and 3 seconds: two failures take 1 + 2 = 3, three take 6. A fourth
    // failure ends the call after the same 6 seconds, with no further wait. The last pair shows
    // that the waits under the same key start again from 1 second after that.
    for (const auto& [failures, seconds] : {std::pair(2, 3), std::pair(3, 6), std::pair(4, 6), std::pair(1, 1)})
    {
        const double start = Time::Real();
        game->Fault("countForTest", Refuse, failures);
        Send(ServerCall("countForTest").RetrySilently("key"));
        EXPECT_EQ(Reply().Ok(), failures <= 3);
        EXPECT_NEAR(Time::Real() - start, seconds, 0.3);
    }
}

TEST_F(Calls, AResultIsAppliedAlthoughItsCallerIsGone)
{
    bool applied = false;
    // The routine is stopped right after it is spawned, so the line behind its co_await must not
    // run, yet Apply does. The flag belongs to the test and outlives the routine.
    Spawn(MakeRoutine([&]() -> Routine {
        co_await ServerCall("countForTest").Apply([&applied](const Json&) { applied = true; });
        ADD_FAILURE() << "the caller was stopped";
    })).Stop();
    Await("the result", [&] { return applied; });
}

TEST_F(Calls, AnEndedSessionIsOpenedAgainForTheSameAccountAndNoOther)
{
    const auto accounts = AuthManager::Instance();
    const std::string account = accounts->BackendId();
    const std::string relayToken = accounts->CustomRelayAuth().token;
    // Ends the sessions on the server only, so the game learns of it from its next call. That call
    // still counts once, under a new relay token.
    Server::Sessions::EndAll(Db(), account);
    Send(ServerCall("countForTest").OrRetry(failure));
    EXPECT_EQ(Reply().Get<int>("count"), 1);
    EXPECT_NE(accounts->CustomRelayAuth().token, relayToken);
    EXPECT_EQ(accounts->BackendId(), account);

    // A device that has lost its link meets the dialog, and no new account is made for it.
    Server::Sessions::EndAll(Db(), account);
    Db().Run("DELETE FROM credentials WHERE account_id = ? AND kind = 'Device'", account);
    const auto accountCount = [this] { return Db().One<int>("SELECT count(*) FROM accounts"); };
    // Counted after the credential is gone and before the call, so an account made by the new
    // sign-in would show.
    const auto before = accountCount();
    Send(ServerCall("countForTest").OrRetry(failure));
    AwaitText(failure());
    EXPECT_FALSE(reply);
    EXPECT_EQ(accountCount(), before);
}

TEST_F(Calls, TheWebApiGetsItsKeyAndEnvironment)
{
    Send(ServerCall::WebApi("/api/echo_for_test", {{"word", "!"}}));
    // The test sends only the word. The "live" in front of it is the env that WebApi adds.
    EXPECT_EQ(Reply().result, "live!");
    Send(ServerCall::WebApi("/api/echo_for_test"));
    EXPECT_EQ(Reply().Refusal(), "word: missing");
}

TEST_F(Calls, OnlyTheLatestPushWaitsForAListenerAndAnotherDeviceEndsTheGame)
{
    Send(ServerCall("saveToken", {{"Token", game->GetServices().Push().Register()}}));
    Reply();
    game->GetServices().Push().Listen();
    Await("the push line", [this] { return game->GetServices().Push().IsListening(); });
    Push("First", Json::object());
    Push("Second", Json::object());
    // Neither a push whose data is no object nor one that names this very device takes the place
    // of "Second", which goes on waiting.
    Push("Broken", "no object");
    Push(PushType::disconnectOldDevices, {{"DeviceID", game->GetServices().DeviceFingerprint()}});

    const Tracked listener;
    std::vector<std::string> heard;
    // Subscribes only after all four pushes, so what it hears is what was kept.
    PushManager::Instance()->OnPushCallbak.Subscribe(
        &listener, [&](const std::string& type, const Json&) { heard.push_back(type); });
    game->Wait(1);
    EXPECT_THAT(heard, testing::ElementsAre("Second"));
    EXPECT_FALSE(IsOpen<PopupMessage1Modal>());

    Push(PushType::disconnectOldDevices, {{"DeviceID", "another"}});
    ExpectEnd(Texts::common::new_device_connected_token());
}
}
}
