/*
 * Drives a test server as a game client would and checks who may open an account, how password
 * guessing is slowed, how e-mail addresses are proved, how long sessions last and which names are
 * accepted. Test players send requests, and the checks read the replies, the database rows and the
 * letters in the outbox folder. A player's source stands for the network address a request comes
 * from, and server.Skip moves time on, so limits per hour can be tested without waiting. Tests
 * about waiting work replace the server's worker with a queue they run by hand. A changed setting
 * is followed by a restart, made while no player of that server is alive.
 */
#include "ServerTest.hpp"
#include "base/Files.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Wallet.hpp"

namespace Ferrowind::Server
{
namespace
{
using Account = ServerTest;

// The cards are compared without regard to order, since the query asks for none, but duplicates
// and extras still fail. Balances are read inside server.As, which supplies the Call for ana's
// account that Wallet::Balance needs.
TEST_F(Account, StartsWithTheStarterCardsAndBalances)
{
    const StarterData& starter = server.setup.data->starter;
    EXPECT_THAT(server.Db().All<std::string>("SELECT item_id FROM cards WHERE account_id = ?", ana.id),
                testing::UnorderedElementsAreArray(starter.cards));
    for (const auto& [currency, amount] : starter.balances)
        EXPECT_EQ(server.As(ana.id, [&](Call& call) { return Wallet::Balance(call, currency); }), amount);
}

TEST_F(Account, ThatIsBannedDeletedOrUnlinkedStaysShut)
{
    // The attempt goes out on bia's connection with the given player's device id. Ana's own
    // session is thus left as it was, and the GetTime check below shows what a change of status
    // does to a session that is already open.
    const auto signIn = [&](const TestPlayer& player) {
        const std::string& title = server.setup.settings.titleIds.front();
        return bia.Try("SignInWithCustomId", {{"TitleId", title}, {"CustomId", player.deviceId}});
    };
    // The status is written straight to the row and is not reset between the passes, so the second
    // pass goes from banned to deleted. Signing in names the reason, while the session opened
    // earlier gets just NotSignedIn in both cases.
    for (const auto& [status, code] :
         {std::pair("banned", ErrorCode::AccountBanned), std::pair("deleted", ErrorCode::AccountBeingDeleted)})
    {
        server.Db().Run("UPDATE accounts SET status = ? WHERE id = ?", status, ana.id);
        EXPECT_THAT(signIn(ana), FailsWith(code));
        EXPECT_THAT(ana.Try("GetTime"), FailsWith(ErrorCode::NotSignedIn));
    }

    // Bia names a device id that is linked, but to ana's account. It must be answered as not
    // linked, or one player could cut another off from her account. Her own id then unlinks, and
    // signing in with it finds no account.
    EXPECT_THAT(bia.Try("UnlinkCustomId", {{"CustomId", ana.deviceId}}), FailsWith(ErrorCode::CustomIdNotLinked));
    bia.Call("UnlinkCustomId", {{"CustomId", bia.deviceId}});
    EXPECT_THAT(signIn(bia), FailsWith(ErrorCode::AccountNotFound));
}

TEST_F(Account, SlowsPasswordGuessing)
{
    const Json right{{"Email", "ana@example.org"}, {"Password", "armbar-77"}};
    const Json wrong{{"Email", "ana@example.org"}, {"Password", "armbar-78"}};
    ana.AddEmail(right);

    // Five wrong guesses are still answered as wrong; the sixth attempt is refused before it can
    // succeed, although its password is right. No source is set here and the reply is
    // WrongEmailOrPassword, whereas the tests that give bia a foreign source expect
    // AccountNotFound for the same mistake.
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_THAT(bia.Try("SignInWithEmail", wrong), FailsWith(ErrorCode::WrongEmailOrPassword));
    EXPECT_THAT(bia.Try("SignInWithEmail", right), FailsWith(ErrorCode::TooManyAttempts));
    // The brake is short at this stage: two seconds later the right password goes through from the
    // same player, so a forgetful owner is slowed but not locked out.
    server.Skip(2s);
    EXPECT_TRUE(bia.Try("SignInWithEmail", right).Ok());
}

// Someone who knows Ana's address guesses from his own: he slows down only himself, and an address that no account
// has is braked alike.
TEST_F(Account, BrakesGuessesByAddressAndSourceAndNeverTheOwnerElsewhere)
{
    const Json right{{"Email", "ana@example.org"}, {"Password", "armbar-77"}};
    ana.AddEmail(right);
    TestPlayer home(server, ana.deviceId);
    home.source = "203.0.113.9";
    home.SignIn("SignInWithCustomId",
                {{"TitleId", server.setup.settings.titleIds.front()}, {"CustomId", ana.deviceId}});
    bia.source = "198.51.100.7";
    const auto guess = [&](const char* email) {
        return bia.Try("SignInWithEmail", {{"Email", email}, {"Password", "armbar-78"}});
    };
    for (int count = 0; count < 5; ++count)
    {
        // The two addresses take turns, so by the last pass bia's source has failed more than
        // eight times in all and is still answered. The brake therefore counts each address by
        // itself: five failures each, and the sixth try at either is refused.
        EXPECT_THAT(guess("ana@example.org"), FailsWith(ErrorCode::AccountNotFound));
        EXPECT_THAT(guess("nobody@example.org"), FailsWith(ErrorCode::AccountNotFound));
    }
    EXPECT_THAT(guess("ana@example.org"), FailsWith(ErrorCode::TooManyAttempts));
    EXPECT_THAT(guess("nobody@example.org"), FailsWith(ErrorCode::TooManyAttempts));
    EXPECT_THAT(bia.Try("SignInWithEmail", right), FailsWith(ErrorCode::TooManyAttempts));

    // A new device with no link to the account, but at the known source. It must get in with the
    // right password while bia's source is still braked for the same address, and the id check
    // shows that it reached ana's account and not a new one.
    TestPlayer owner(server);
    owner.source = "203.0.113.9";
    ASSERT_TRUE(owner.SignIn("SignInWithEmail", right).Ok());
    EXPECT_EQ(owner.id, ana.id);
}

// Guesses at one address from places that never opened its account count together, spread over one address or 250:
// a few an hour. The owner still signs in from where the account was opened before, and with the recovery letter.
TEST_F(Account, BrakesStrangersGuessesByAccountWhateverTheirAddresses)
{
    const Json right{{"Email", "ana@example.org"}, {"Password", "armbar-77"}};
    ana.AddEmail(right);
    TestPlayer home(server, ana.deviceId);
    home.source = "127.0.0.1";
    ASSERT_TRUE(home.SignIn("SignInWithCustomId",
                            {{"TitleId", server.setup.settings.titleIds.front()}, {"CustomId", ana.deviceId}})
                    .Ok());
    // The limit is read from the settings, not written out, so the test holds for whatever value
    // the server is set to.
    const int limit = server.setup.settings.guessesPerAccountPerHour;
    for (const int sources : {1, 250})
    {
        int checked = 0;
        for (int count = 0; count < 500; ++count)
        {
            bia.source = fmt::format("127.0.0.{}", 2 + count % std::min(sources, 249));
            for (const char* email : {"ana@example.org", "nobody@example.org"})
            {
                const BackendReply reply = bia.Try("SignInWithEmail", {{"Email", email}, {"Password", "guess"}});
                // Any answer but TooManyAttempts counts as a password that was checked. The count
                // covers both addresses, 1000 requests in a pass, so the bound below is twice the
                // limit for one account. The address without an account is held to the same limit.
                checked += reply.Is(ErrorCode::TooManyAttempts) ? 0 : 1;
                EXPECT_FALSE(reply.Ok());
            }
        }
        EXPECT_LE(checked, 2 * limit) << sources;
        // Once the strangers' allowance is spent, even the right password is refused from a
        // strange place. Otherwise a guesser could go on and notice when he hit it.
        EXPECT_TRUE(bia.Try("SignInWithEmail", right).Is(ErrorCode::TooManyAttempts)) << "nor the right one";

        TestPlayer owner(server);
        owner.source = "127.0.0.1";
        ASSERT_TRUE(owner.SignIn("SignInWithEmail", right).Ok()) << sources;
        EXPECT_EQ(owner.id, ana.id);
        // The allowance is counted by the hour, so the next pass must start in a fresh one, or it
        // would find the limit already used up by the pass before.
        server.Skip(1h);
    }

    // The recovery letter makes the place where it is opened one of the owner's.
    for (int count = 0; count < 10; ++count)
        bia.Try("SignInWithEmail", {{"Email", "ana@example.org"}, {"Password", "guess"}});
    bia.Call("SendRecoveryEmail", {{"Email", "ana@example.org"}});
    const std::string letter = Files::Read(server.Folder() / "outbox" / (ana.id + ".eml"));
    // The link runs from "/recover?" to the end of the letter, and pop_back takes off the one
    // character that follows it. If the letter ever gets text after the link, this has to change
    // too.
    std::string link = letter.substr(letter.find("/recover?"));
    link.pop_back();
    TestPlayer phone(server);
    phone.source = "::1";
    // The form is posted from ::1, a source that has not opened the account before, and it changes
    // the password. The sign-in that follows uses the new password from that same source and must
    // pass although strangers have just made ten more guesses.
    WebRequest reset{WebMethod::Post, link, "application/x-www-form-urlencoded", "password=armbar-78"};
    ASSERT_EQ(phone.Web(reset).status, 200);
    EXPECT_TRUE(phone.SignIn("SignInWithEmail", {{"Email", "ana@example.org"}, {"Password", "armbar-78"}}).Ok());
}

// Password checks wait their turn network by network, and the owner's from a known place goes first: floods from
// 250 addresses hold back neither for long.
TEST_F(Account, SlowWorkIsSharedFairlyAndTheOwnerGoesFirst)
{
    const Json right{{"Email", "ana@example.org"}, {"Password", "armbar-77"}};
    ana.AddEmail(right);
    // Holds the password checks that the server hands out. Nothing runs until the test takes a
    // piece from the front, so the order in which the server hands them over can be counted in
    // turns instead of measured in time.
    std::deque<std::function<void()>> held;
    server.Requests().SetWorker(
        [&](SlowWork work, std::function<void(std::string)> done) {
            held.emplace_back([work = std::move(work), done = std::move(done)] { done(work()); });
            return true;
        },
        1);
    std::deque<TestPlayer> flood;
    std::map<std::string, BackendReply> replies;
    const auto send = [&](TestPlayer& player, const std::string& name, const std::string& email,
                          const std::string& password) {
        WebRequest request =
            EncodeRequest({"SignInWithEmail", {{"Email", email}, {"Password", password}}}, player.backend.Session());
        request.source = player.source;
        // The name is captured by copy because the reply can arrive long after this call has
        // returned, when a name built by the caller with fmt::format is gone. The map of replies
        // outlives the requests and is captured by reference.
        player.transport->Send(request,
                               [&, name](const WebResponse& response) { replies[name] = DecodeReply(response); });
        player.transport->Poll();
    };
    // Runs the held work one piece at a time, and says after how many the reply came.
    const auto turnsUntil = [&](const std::string& name) {
        // Gives -1 when the queue runs dry before the named reply comes. The end of the test uses
        // this on purpose: it waits for "none", a name that is never sent, to run everything that
        // is left.
        for (int turn = 1; !held.empty(); ++turn)
        {
            // The piece leaves the queue before it runs, since finishing it lets the server hand
            // over the next one, which is appended to this same queue.
            const auto work = std::move(held.front());
            held.pop_front();
            work();
            ana.transport->Poll();
            if (replies.contains(name))
                return turn;
        }
        return -1;
    };

    TestPlayer home(server);
    home.source = "127.0.0.1";
    send(home, "first", "ana@example.org", "armbar-77");
    turnsUntil("first");
    ASSERT_TRUE(replies["first"].Ok()) << "now a place of the account's";

    // 249 addresses with two requests each make 498 checks waiting. Every request names a new
    // random address, so the brake on repeated guesses at one address does not step in and only
    // the order of the waiting work is tested.
    for (int address = 2; address <= 250; ++address)
    {
        // A deque leaves its elements where they are when it grows at the end, so players that
        // still have requests under way are not moved.
        TestPlayer& stranger = flood.emplace_back(server);
        stranger.source = fmt::format("127.0.0.{}", address);
        for (int thread = 0; thread < 2; ++thread)
            send(stranger, fmt::format("{}-{}", address, thread), fmt::format("{}@example.org", Secrets::NewToken()),
                 "anything");
    }
    send(home, "owner", "ana@example.org", "armbar-77");
    // A piece already handed to the worker cannot be overtaken, so the owner's check may come
    // second but no later, although hundreds were sent before it.
    EXPECT_LE(turnsUntil("owner"), 2);
    EXPECT_TRUE(replies["owner"].Ok()) << replies["owner"].Problem();

    TestPlayer newcomer(server);
    newcomer.source = "::1";
    send(newcomer, "newcomer", "new@example.org", "anything");
    // The 249 flooding networks may each have one turn before the newcomer, and his own makes 250.
    // If the requests were served in the order they came, he would wait behind nearly twice as
    // many.
    EXPECT_LE(turnsUntil("newcomer"), 250) << "one turn in each network's";
    EXPECT_TRUE(replies["newcomer"].Is(ErrorCode::AccountNotFound));
    EXPECT_EQ(std::ranges::count_if(replies, [](const auto& reply) { return reply.second.Is(ErrorCode::Busy); }), 0);
    // The worker and the reply callbacks refer to variables of this test, so the remaining work is
    // finished while they still exist.
    while (!held.empty())
        turnsUntil("none");
}

// A stranger cannot tell a wrong password for a known address from an address that no account has, nor from one that
// waits for its letter: from one address or 250, each is answered in the same words after one password check. The
// owner, from where the account was opened, hears that the password is wrong.
TEST_F(Account, AnswersAStrangerAlikeWhateverTheAddressHas)
{
    // Sets up the three cases to compare: ana's address is in use for signing in, bia's has been
    // claimed but its letter is not answered, and nobody's belongs to no account.
    ana.AddEmail({{"Email", "ana@example.org"}, {"Password", "armbar-77"}});
    bia.Call("AddEmailAndPassword", {{"Email", "bia@example.org"}, {"Password", "armbar-77"}});
    TestPlayer home(server, ana.deviceId);
    home.source = "203.0.113.9";
    home.SignIn("SignInWithCustomId",
                {{"TitleId", server.setup.settings.titleIds.front()}, {"CustomId", ana.deviceId}});
    std::deque<std::function<void()>> held;
    server.Requests().SetWorker([&](SlowWork work, std::function<void(std::string)> done) {
        held.emplace_back([work = std::move(work), done = std::move(done)] { done(work()); });
        return true;
    });
    const auto signIn = [&](TestPlayer& player, const char* email) {
        std::optional<BackendReply> reply;
        WebRequest request = EncodeRequest({"SignInWithEmail", {{"Email", email}, {"Password", "armbar-78"}}}, "");
        request.source = player.source;
        player.transport->Send(request, [&](const WebResponse& response) { reply = DecodeReply(response); });
        player.transport->Poll();
        // Exactly one check must be waiting for each kind of address. With none for an unknown
        // address the answer would come sooner, and the time alone would tell a stranger what the
        // words do not.
        EXPECT_EQ(held.size(), 1u) << email << " checks one password";
        for (; !held.empty(); held.pop_front())
            held.front()();
        // The reply is filled in by the callback, which runs only while the player polls, so it
        // must have arrived before it is read below.
        player.PollUntil([&] { return reply.has_value(); });
        return *reply;
    };

    TestPlayer stranger(server);
    std::set<std::string> answers;
    for (const int sources : {1, 250})
    {
        for (int count = 0; count < 4; ++count)
        {
            stranger.source = fmt::format("127.0.0.{}", 2 + count % sources);
            for (const char* email : {"ana@example.org", "bia@example.org", "nobody@example.org"})
            {
                const BackendReply reply = signIn(stranger, email);
                EXPECT_THAT(reply, FailsWith(ErrorCode::AccountNotFound)) << email;
                // The full text goes into a set, not just the code. After both passes the set must
                // hold a single text, so a difference of one word between the three addresses
                // fails the test.
                answers.insert(reply.Problem());
            }
        }
        server.Skip(1h);
    }
    EXPECT_EQ(answers.size(), 1u) << testing::PrintToString(answers);
    EXPECT_THAT(signIn(home, "ana@example.org"), FailsWith(ErrorCode::WrongEmailOrPassword));
}

// An address belongs to the account that first answers the letter sent to it. Until then it opens nothing and keeps
// nobody from it, however many strangers claim it first, from one address or 250; and a claim of an address that an
// account has already writes to that account's owner.
TEST(Addresses, BelongToTheAccountThatAnswersItsLetterFirst)
{
    for (const int sources : {1, 250})
    {
        // Each pass needs a server of its own, because the address ends up belonging to ana and
        // could not be claimed afresh in the second pass.
        TestServer server;
        TestPlayer ana(server);
        ana.source = "203.0.113.9";
        const Json anas{{"Email", "ana@example.org"}, {"Password", "armbar-77"}};
        const Json strangers{{"Email", "ana@example.org"}, {"Password", "stranger"}};
        std::deque<TestPlayer> claimants;
        int claimed = 0;
        for (int count = 0; count < 250; ++count)
        {
            TestPlayer& claimant = claimants.emplace_back(server);
            claimant.source = fmt::format("127.0.0.{}", 2 + count % sources);
            const BackendReply reply = claimant.Try("AddEmailAndPassword", strangers);
            claimed += reply.Ok() ? 1 : 0;
            EXPECT_TRUE(reply.Ok() || reply.Is(ErrorCode::TooManyAttempts)) << reply.Problem();
        }
        EXPECT_EQ(claimed, sources == 1 ? 3 : 250) << "letters from one network to one address are few";
        // A claimant cannot sign in with the very password he sent along with his claim. The reply
        // is the one for an address without an account, so a claim leaves no sign of itself.
        EXPECT_THAT(claimants[0].Try("SignInWithEmail", strangers), FailsWith(ErrorCode::AccountNotFound));

        // The owner is kept from it by none of them, and a contact address waits for its letter too.
        ana.Call("AddEmailAndPassword", anas);
        EXPECT_THAT(ana.Try("SignInWithEmail", anas), FailsWith(ErrorCode::AccountNotFound)) << "not proved yet";
        // Answering the letter is the step that turns the claim into a way to sign in. The same
        // request failed just before it and succeeds after it, from ::1, where this account has
        // not been opened before.
        EXPECT_EQ(ana.AnswerLetter(ana.id + "-address.eml").status, 200);
        TestPlayer phone(server);
        phone.source = "::1";
        ASSERT_TRUE(phone.SignIn("SignInWithEmail", anas).Ok());
        EXPECT_EQ(phone.id, ana.id);
        EXPECT_EQ(phone.Try("SignInWithEmail", anas).Get<std::string>("ContactEmail"), "ana@example.org");

        // Every later answer finds the address taken, and a used link opens nothing.
        EXPECT_EQ(claimants[0].AnswerLetter(claimants[0].id + "-address.eml").status, 403);
        EXPECT_EQ(claimants[0].AnswerLetter(claimants[0].id + "-address.eml").status, 403);
        // Ana's own link has done its work and is refused like the claimants'. The row count below
        // confirms that out of all the claims a single e-mail credential exists.
        EXPECT_EQ(ana.AnswerLetter(ana.id + "-address.eml").status, 403);
        EXPECT_THAT(claimants[0].Try("SignInWithEmail", strangers), FailsWith(ErrorCode::AccountNotFound));
        EXPECT_EQ(*server.Db().One<int>("SELECT count(*) FROM credentials WHERE kind = 'Email'"), 1);

        // A claim of Ana's address now writes to Ana, with a way to a new password, and nothing to the claimant.
        TestPlayer late(server);
        late.source = "198.51.100.7";
        // The claim is answered with success, as a claim of a free address would be, so the
        // claimant does not learn that it is taken. Only the outbox shows the difference: no
        // letter under his id, and one under ana's.
        EXPECT_TRUE(late.Try("AddEmailAndPassword", strangers).Ok());
        EXPECT_FALSE(exists(late.outbox / (late.id + "-address.eml")));
        EXPECT_THAT(Files::Read(late.outbox / (ana.id + ".eml")),
                    testing::AllOf(testing::StartsWith("To: ana@example.org\n"), testing::HasSubstr("/recover?")));

        // A contact address is the account's once its letter is answered, and gives nobody the address to sign in.
        TestPlayer contact(server);
        contact.source = "192.0.2.1";
        contact.Call("SetContactEmail", {{"Email", "ana@example.org"}});
        // ContactEmail is read from the reply to a sign-in, so the player signs in once before the
        // letter is answered, when it is still empty, and once after.
        EXPECT_EQ(contact
                      .Try("SignInWithCustomId",
                           {{"TitleId", server.setup.settings.titleIds.front()}, {"CustomId", contact.deviceId}})
                      .Get<std::string>("ContactEmail"),
                  "");
        EXPECT_EQ(contact.AnswerLetter(contact.id + "-address.eml").status, 200);
        EXPECT_EQ(contact
                      .Try("SignInWithCustomId",
                           {{"TitleId", server.setup.settings.titleIds.front()}, {"CustomId", contact.deviceId}})
                      .Get<std::string>("ContactEmail"),
                  "ana@example.org");
        // Two accounts now have the same contact address, but signing in with it must still lead
        // to ana's, the one that proved it for that purpose.
        EXPECT_EQ(phone.SignIn("SignInWithEmail", anas).Get<std::string>("BackendId"), ana.id);
    }
}

TEST(Sessions, LastWhileUsedAndEndWhenAnotherDeviceTakesOver)
{
    TestServer server;
    server.setup.settings.sessionDays = 30;
    server.Restart();
    TestPlayer ana(server);
    // Ten weeks are 70 days, well beyond the 30 a session lasts, so the session survives only if
    // each use extends it. After that, 30 days without use are enough to end it.
    for (int week = 0; week < 10; ++week)
    {
        server.Skip(std::chrono::weeks(1));
        ASSERT_TRUE(ana.Try("getPlayerInventory").Ok()) << "week " << week;
    }
    server.Skip(std::chrono::days(30));
    EXPECT_THAT(ana.Try("getPlayerInventory"), FailsWith(ErrorCode::NotSignedIn));

    // Both players use the device id of ana's account and so reach one account with two sessions,
    // which the id check confirms before one displaces the other.
    TestPlayer older(server, ana.deviceId);
    TestPlayer newer(server, ana.deviceId);
    ASSERT_EQ(newer.id, older.id);
    newer.Call("disconnectOldDevices", {{"DeviceID", "newer"}});
    // Several functions are tried because the refusal must not depend on which one the replaced
    // device happens to call. The reason is compared letter by letter, so its spelling here has to
    // stay as the server sends it.
    for (const char* function : {"getPlayerInventory", "PurchaseItem", "GetRelayToken"})
        EXPECT_TRUE(older.Try(function).RefusedFor("anoter_device_connected")) << function;
    EXPECT_TRUE(newer.Try("getPlayerInventory").Ok());

    // Had its age said it, the replaced device would open a session of its own again without a word.
    server.Skip(std::chrono::days(31));
    // 31 days are past the session's life of 30, yet the reason must still be the other device and
    // not NotSignedIn.
    EXPECT_TRUE(older.Try("getPlayerInventory").RefusedFor("anoter_device_connected"));
}

TEST_F(Account, CountsNewAccountsBySource)
{
    const auto create = [&](const char* source) {
        TestPlayer device(server);
        device.source = source;
        const std::string& title = server.setup.settings.titleIds.front();
        return device.Try("SignInWithCustomId",
                          {{"TitleId", title}, {"CustomId", Secrets::NewToken()}, {"CreateAccount", true}});
    };
    // Uses up the allowance of one source exactly. The next account from there is refused while
    // another source is still served, and an hour later the first may create accounts again.
    for (int count = 0; count < server.setup.settings.accountsPerSourcePerHour; ++count)
        ASSERT_TRUE(create("198.51.100.7").Ok()) << count;
    EXPECT_THAT(create("198.51.100.7"), FailsWith(ErrorCode::TooManyAttempts));
    EXPECT_TRUE(create("203.0.113.9").Ok());
    server.Skip(1h);
    EXPECT_TRUE(create("198.51.100.7").Ok());
}

// Many addresses together make no more than a bounded number of accounts in an hour, while a new player from yet
// another address still starts at once.
TEST(NewAccounts, FromManyAddressesAreBoundInAll)
{
    TestServer server;
    server.setup.settings.accountsPerHourInAll = 100;
    server.Restart();
    TestPlayer device(server);
    const auto create = [&](const std::string& source) {
        device.source = source;
        const std::string& title = server.setup.settings.titleIds.front();
        return device
            .Try("SignInWithCustomId", {{"TitleId", title}, {"CustomId", Secrets::NewToken()}, {"CreateAccount", true}})
            .Ok();
    };
    const auto accounts = [&] { return *server.Db().One<int>("SELECT count(*) FROM accounts"); };
    for (const int sources : {1, 250})
    {
        const int before = accounts();
        for (int count = 0; count < 20 * 250; ++count)
            create(fmt::format("127.0.0.{}", 1 + count % sources));
        // One source can get at most 20 accounts. For 250 sources the bound is 350: one account
        // for each address, which is what lets newcomers start at once, and the 100 set above
        // shared among all further ones.
        EXPECT_LE(accounts() - before, sources == 1 ? 20 : 250 + 100) << sources;
        EXPECT_TRUE(create("::1")) << "a new player from another address";
        EXPECT_TRUE(create("fe80::1")) << "and from another network";
        // fe80::1 and fe80::2 have the same first 64 bits, so the second is not a newcomer and
        // needs a share of the common 100. That is spent only in the pass with 250 sources, so
        // only there is a refusal expected.
        if (sources == 250)
            EXPECT_FALSE(create("fe80::2")) << "a network of 64 bits counts as one holder";
        server.Skip(1h);
    }
}

// Parallel links of one account each ran a 64 MB hash, and one source could take every hashing thread.
TEST_F(Account, HashesOnePasswordAtATimeForAnAccountAndFewForOneSource)
{
    std::vector<std::function<void()>> held;
    server.Requests().SetWorker([&](SlowWork work, std::function<void(std::string)> done) {
        held.emplace_back([work = std::move(work), done = std::move(done)] { done(work()); });
        return true;
    });
    TestPlayer cai(server);
    std::vector<BackendReply> replies;
    const auto send = [&](TestPlayer& player, const char* function, const std::string& email) {
        WebRequest request =
            EncodeRequest({function, {{"Email", email}, {"Password", "armbar-77"}}}, player.backend.Session());
        request.source = player.source;
        player.transport->Send(request, [&](const WebResponse& response) { replies.push_back(DecodeReply(response)); });
    };
    // Polls all three players several times, so that requests and replies under way for any of
    // them get through before the counts are compared.
    const auto settle = [&] {
        for (int poll = 0; poll < 5; ++poll)
        {
            for (TestPlayer* player : {&ana, &bia, &cai})
                player->transport->Poll();
        }
    };
    const auto busy = [&] {
        return std::ranges::count_if(replies, [](const BackendReply& reply) { return reply.Is(ErrorCode::Busy); });
    };

    ana.source = bia.source = "198.51.100.7";
    // Five claims at once from one account: one gets a hashing job and the other four are told
    // Busy right away instead of waiting.
    for (int count = 0; count < 5; ++count)
        send(ana, "AddEmailAndPassword", fmt::format("ana{}@example.org", count));
    settle();
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(busy(), 4);

    // Ana's job already takes one of the source's places. Of bia's two requests from the same
    // source one gets the second place and the other makes the fifth Busy. Cai comes from
    // elsewhere and is not affected, which makes three jobs held.
    send(bia, "AddEmailAndPassword", "bia@example.org");
    send(bia, "SignInWithEmail", "ana0@example.org");
    cai.source = "203.0.113.9";
    send(cai, "SignInWithEmail", "cai@example.org");
    settle();
    EXPECT_EQ(held.size(), 3u) << "the source's second, and another source's";
    EXPECT_EQ(busy(), 5);

    // The list is swapped for an empty one before the jobs run, because a finished job may cause
    // new work to be added to it, which would upset the loop.
    for (const auto& work : std::exchange(held, {}))
        work();
    settle();
    // All eight requests are answered: five from ana, two from bia and one from cai. Busy stays at
    // five, so the ones accepted earlier were really carried out.
    EXPECT_EQ(replies.size(), 8u);
    EXPECT_EQ(busy(), 5);
    // The claim that was stored is the first one sent. Those answered with Busy must not have
    // replaced it.
    EXPECT_EQ(server.Db().One<std::string>("SELECT email FROM address_claims WHERE account_id = ?", ana.id),
              "ana0@example.org");
}

TEST_F(Account, HasNoSecretOnTheDisk)
{
    ana.Call("AddEmailAndPassword", {{"Email", "ana@example.org"}, {"Password", "armbar-77"}});
    const std::string letter = Files::Read(server.Folder() / "outbox" / (ana.id + "-address.eml"));
    // Skips the six characters of "token=" and takes the next 20. A part of the token is enough,
    // since finding even that in the stored files would show that it was kept in the clear.
    const std::string letterToken = letter.substr(letter.find("token=") + 6, 20);
    ana.Call("saveToken", {{"Token", "the-push-token"}});
    const std::string& appId = server.setup.settings.relayAppIds.front();
    const std::string relayToken = ana.Call("GetRelayToken", {{"AppId", appId}})["Token"];

    // SQLite writes changes to the -wal file first and moves them to the main file later, so a
    // search of the main file alone could miss what was stored a moment ago.
    const std::string stored =
        Files::Read(server.Folder() / "dodu.sqlite") + Files::Read(server.Folder() / "dodu.sqlite-wal");
    // Shows that the search works on real content: the hash of the password is there, so the
    // absence of the password itself means something.
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    for (const std::string& secret : {ana.deviceId, ana.backend.Session(), relayToken, std::string("armbar-77"),
                                      std::string("the-push-token"), letterToken})
    {
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
    }

    const DateTime liveSince;
    // Although it is not stored as it stands, the token can still be checked, and only for the
    // account and the application it was issued for. The other two calls change one of these each.
    EXPECT_TRUE(Sessions::IsRelayTokenValid(server.Db(), ana.id, appId, relayToken, liveSince));
    EXPECT_FALSE(Sessions::IsRelayTokenValid(server.Db(), bia.id, appId, relayToken, liveSince));
    EXPECT_FALSE(Sessions::IsRelayTokenValid(server.Db(), ana.id, "another application", relayToken, liveSince));
}

TEST_F(Account, PaysForARenameOnlyWhenItHappens)
{
    // Turns the reply into one word: the reason of the refusal, or "done" if there was none.
    const auto rename = [](TestPlayer& player, const char* function, const char* name) {
        return player.Try(function, {{"DisplayName", name}}).Refusal().value_or("done");
    };
    const char* first = "firstChangePlayerDisplayName";
    const char* later = "changePlayerDisplayName";

    EXPECT_EQ(rename(bia, first, "Bia"), "done");
    EXPECT_EQ(rename(ana, first, "BIA"), "NameNotAvailable");
    EXPECT_EQ(rename(ana, first, "  "), "InvalidName");
    EXPECT_EQ(rename(ana, first, "Ana"), "done");
    // Asking again for the name already held succeeds, so a client that missed the reply can
    // repeat the call. A different name is then refused, since the first choice is made only once.
    EXPECT_EQ(rename(ana, first, "Ana"), "done") << "a repeat after a lost answer";
    EXPECT_EQ(rename(ana, first, "Free"), "name_already_chosen");

    // The name may be set with an ending added to the chosen one, as in Ana_PT. Free_PT is refused
    // because it would change the name itself without the rename being paid for.
    ana.Call("SetDisplayName", {{"DisplayName", "Ana_PT"}});
    EXPECT_THAT(ana.Try("SetDisplayName", {{"DisplayName", "Free_PT"}}), FailsWith(ErrorCode::NotAllowed));
    // The refused rename must not use up the item: the next one succeeds, and only the one after
    // that lacks an item.
    EXPECT_EQ(rename(ana, later, "Bia"), "NameNotAvailable");
    EXPECT_EQ(rename(ana, later, "Aninha"), "done");
    EXPECT_EQ(rename(ana, later, "Anita"), "you_dont_have_item");
    EXPECT_THAT(ana.Try("UpdateUserData", {{"Data", {{"cn", "true"}}}}), FailsWith(ErrorCode::NotAllowed));
    // The ending set through SetDisplayName is kept when the name changes, so Ana_PT becomes
    // Aninha_PT.
    EXPECT_EQ(ana.Call("GetProfile")["DisplayName"], "Aninha_PT");

    server.As(ana.id, [](Call& call) { Inventory::AddProduct(call, ProductId::renamePlayer); });
    EXPECT_EQ(rename(ana, later, "Anita"), "done");
    EXPECT_EQ(rename(ana, later, "Ana"), "you_dont_have_item");
}

TEST_F(Account, TakesStandInIdentitiesOnlyWhereAllowed)
{
    const Json identity{{"Provider", "Google"}, {"Identity", "A"}};
    EXPECT_THAT(ana.Try("IssueIdentityCode", identity), FailsWith(ErrorCode::NotAllowed));

    TestServer trusting;
    trusting.setup.settings.allowStandInSignIn = true;
    trusting.Restart();
    Json earlier;
    {
        TestPlayer owner(trusting);
        TestPlayer other(trusting);
        owner.Call("LinkIdentity", owner.Call("IssueIdentityCode", identity));

        const Json code = other.Call("IssueIdentityCode", identity);
        // The refused link must not use up the code, because the same code signs in on the next
        // lines. After that it is spent, and a second sign-in with it fails.
        EXPECT_THAT(other.Try("LinkIdentity", code), FailsWith(ErrorCode::AlreadyLinked));
        other.SignIn("SignInWithIdentity", code);
        EXPECT_EQ(other.id, owner.id);
        EXPECT_THAT(other.Try("SignInWithIdentity", code), FailsWith(ErrorCode::NotAllowed));
        // Issued but deliberately not used, so that after the restart its refusal comes from the
        // changed setting and not from the code being spent.
        earlier = other.Call("IssueIdentityCode", identity);
    }

    // A code from before the operator turned the stand-ins off proves nothing after.
    trusting.setup.settings.allowStandInSignIn = false;
    trusting.Restart();
    TestPlayer late(trusting);
    EXPECT_THAT(late.SignIn("SignInWithIdentity", earlier), FailsWith(ErrorCode::NotAllowed));
}

TEST(Names, ShowAsTypedOrAreRefused)
{
    std::string marked = "A";
    std::string selected = "A";
    // Twenty combining accents and twenty variation selectors on one letter. The accepted names
    // below include a letter with two marks, so marks are allowed in moderation but not piled up.
    for (int count = 0; count < 20; ++count)
    {
        marked += "\u0301";
        selected += "\uFE0F";
    }
    // Names that would show as nothing or as something else: blanks of various widths, fillers
    // without a shape, private characters, marks with no letter to sit on, and dots alone. A
    // no-break space is refused even between letters, where the plain space of "Ana Lúcia" is
    // accepted.
    for (const std::string& name :
         {std::string("\u00A0"), std::string("\u2003"), std::string("\u3000"), std::string("\u2800"),
          std::string("\u205F"), std::string("\u00A0\u2003\u3000"), marked, selected, std::string("\U0001BCA1"),
          std::string("\uFFFC"), std::string("A\u3164"), std::string("\u0301A"), std::string("Ana \u0301"),
          std::string("Ana\u00A0Lu"), std::string("\uE000Ana"), std::string("\u3164"), std::string("...")})
        EXPECT_FALSE(Accounts::ShowsAsTyped(name)) << name;
    for (const char* name :
         {"Ana", "Ana Lúcia", "João_BR", "Zoë 🥋", "李小龙", "محمد", "Nguyễn Thị", "Ａｎａ", "❤️ Bia", "A\u0301\u0323"})
        EXPECT_TRUE(Accounts::ShowsAsTyped(name)) << name;
    // Characters that turn the direction of writing, have no width or are control codes, and bytes
    // that are not proper UTF-8. The literals with \x are split before a following letter because
    // such an escape takes all hex digits after it: \x85 and then a would be read as \x85a.
    for (const char* name : {"Ana\u202Egnp.exe",
                             "An\u200B"
                             "a",
                             "\u2067"
                             "Ana",
                             "Ana\u200F", "Ana\uFEFF",
                             "A\u00AD"
                             "na",
                             "Ana\x01", "Ana\x7F",
                             "An\xC2\x85"
                             "a",
                             "An\xC0\xAF"
                             "a",
                             "Ana\xE2\x80",
                             "An\xED\xA0\x80"
                             "a",
                             "\xF3\xA0\x80\x81"
                             "Ana"})
        EXPECT_FALSE(Accounts::ShowsAsTyped(name)) << name;
}

TEST_F(Account, NamesRefuseInvisibleAndTurningCharacters)
{
    for (const char* function : {"firstChangePlayerDisplayName", "SetDisplayName"})
    {
        EXPECT_FALSE(ana.Try(function, {{"DisplayName", "Moderator\u202E"}}).Ok()) << function;
        EXPECT_FALSE(ana.Try(function, {{"DisplayName", "Mode\u200Brator"}}).Ok()) << function;
    }
    // The name is still empty after four refusals, so nothing was saved with the forbidden
    // character stripped out.
    EXPECT_EQ(ana.Call("GetProfile")["DisplayName"], "");
}
// Names that look alike are one name, whatever the case, width or script of their letters, and none may look like a
// reserved one.
TEST(Names, ThatLookAlikeCountAsOne)
{
    TestServer server;
    // Held in optionals so that both players can be destroyed before the server restarts further
    // down.
    std::optional<TestPlayer> ana(std::in_place, server);
    std::optional<TestPlayer> bia(std::in_place, server);
    const auto first = [](TestPlayer& player, const std::string& name) {
        return player.Try("firstChangePlayerDisplayName", {{"DisplayName", name}}).Refusal().value_or("done");
    };
    ASSERT_EQ(first(*ana, "Paulo"), "done");
    // Each spelling differs from Paulo in one way: letter case, a Cyrillic or a number character
    // in place of a letter, full-width letters, or a zero for the o. All must give the same key.
    // "Paula" below differs in a real letter and is free.
    for (const char* name : {"paulo", "PAULO", "\u0420aulo", "Pau\u217Co", "\uFF30\uFF41\uFF55\uFF4C\uFF4F", "Paul0"})
        EXPECT_EQ(first(*bia, name), "NameNotAvailable") << name;
    for (const char* name : {"\u0410dmin", "\uFF21\uFF24\uFF2D\uFF29\uFF2E", "admin", "MODERATOR", "D\u043Edu"})
        EXPECT_EQ(first(*bia, name), "NameNotAvailable") << name;
    EXPECT_EQ(first(*bia, "Paula"), "done");

    // A store from before these keys had them by letter case alone.
    ana.reset();
    bia.reset();
    server.Db().Run("UPDATE accounts SET name_key = lower(display_name)");
    // Bia's account gets the full-width form of Pete with a key that is merely in lower case,
    // still full-width. Such a key does not match a plainly typed "Pete", so the check after the
    // restart passes only if the key was made anew.
    server.Db().Run(
        "UPDATE accounts SET display_name = '\uFF30\uFF45\uFF54\uFF45', name_key = '\uFF50\uFF45\uFF54\uFF45' "
        "WHERE display_name = 'Paula'");
    // Lists the accounts whose keys are to be made again. The restart works through this list, so
    // it must be filled before it.
    server.Db().Run("INSERT INTO names_to_key SELECT id FROM accounts WHERE name_key NOT NULL");
    server.Restart();
    TestPlayer dan(server);
    EXPECT_EQ(first(dan, "Pete"), "NameNotAvailable");
    EXPECT_EQ(first(dan, "Dan"), "done");
}
}
}
