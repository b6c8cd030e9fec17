#include "ServerTest.hpp"
#include "base/Files.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Wallet.hpp"

namespace Ferrowind::Server
{
namespace
{
using Account = ServerTest;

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
    const auto signIn = [&](const TestPlayer& player) {
        const std::string& title = server.setup.settings.titleIds.front();
        return bia.Try("SignInWithCustomId", {{"TitleId", title}, {"CustomId", player.deviceId}});
    };
    for (const auto& [status, code] :
         {std::pair("banned", ErrorCode::AccountBanned), std::pair("deleted", ErrorCode::AccountBeingDeleted)})
    {
        server.Db().Run("UPDATE accounts SET status = ? WHERE id = ?", status, ana.id);
        EXPECT_THAT(signIn(ana), FailsWith(code));
        EXPECT_THAT(ana.Try("GetTime"), FailsWith(ErrorCode::NotSignedIn));
    }

    EXPECT_THAT(bia.Try("UnlinkCustomId", {{"CustomId", ana.deviceId}}), FailsWith(ErrorCode::CustomIdNotLinked));
    bia.Call("UnlinkCustomId", {{"CustomId", bia.deviceId}});
    EXPECT_THAT(signIn(bia), FailsWith(ErrorCode::AccountNotFound));
}

TEST_F(Account, SlowsPasswordGuessing)
{
    const Json right{{"Email", "ana@example.org"}, {"Password", "armbar-77"}};
    const Json wrong{{"Email", "ana@example.org"}, {"Password", "armbar-78"}};
    ana.Call("AddEmailAndPassword", right);

    for (int guess = 0; guess < 5; ++guess)
        EXPECT_THAT(bia.Try("SignInWithEmail", wrong), FailsWith(ErrorCode::WrongEmailOrPassword));
    EXPECT_THAT(bia.Try("SignInWithEmail", right), FailsWith(ErrorCode::TooManyAttempts));
    server.Skip(2s);
    EXPECT_TRUE(bia.Try("SignInWithEmail", right).Ok());
}

TEST_F(Account, HasNoSecretOnTheDisk)
{
    ana.Call("AddEmailAndPassword", {{"Email", "ana@example.org"}, {"Password", "armbar-77"}});
    ana.Call("saveToken", {{"Token", "the-push-token"}});
    const std::string& appId = server.setup.settings.relayAppIds.front();
    const std::string relayToken = ana.Call("GetRelayToken", {{"AppId", appId}})["Token"];

    const std::string stored =
        Files::Read(server.Folder() / "dodu.sqlite") + Files::Read(server.Folder() / "dodu.sqlite-wal");
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    for (const std::string& secret :
         {ana.deviceId, ana.backend.Session(), relayToken, std::string("armbar-77"), std::string("the-push-token")})
    {
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
    }

    EXPECT_TRUE(Sessions::IsRelayTokenValid(server.Db(), ana.id, appId, relayToken));
    EXPECT_FALSE(Sessions::IsRelayTokenValid(server.Db(), bia.id, appId, relayToken));
    EXPECT_FALSE(Sessions::IsRelayTokenValid(server.Db(), ana.id, "another application", relayToken));
}

TEST_F(Account, PaysForARenameOnlyWhenItHappens)
{
    const auto rename = [](TestPlayer& player, const char* function, const char* name) {
        return player.Try(function, {{"DisplayName", name}}).Refusal().value_or("done");
    };
    const char* first = "firstChangePlayerDisplayName";
    const char* later = "changePlayerDisplayName";

    EXPECT_EQ(rename(bia, first, "Bia"), "done");
    EXPECT_EQ(rename(ana, first, "BIA"), "NameNotAvailable");
    EXPECT_EQ(rename(ana, first, "  "), "InvalidName");
    EXPECT_EQ(rename(ana, first, "Ana"), "done");
    EXPECT_EQ(rename(ana, first, "Ana"), "done") << "a repeat after a lost answer";
    EXPECT_EQ(rename(ana, first, "Free"), "name_already_chosen");

    ana.Call("SetDisplayName", {{"DisplayName", "Ana_PT"}});
    EXPECT_THAT(ana.Try("SetDisplayName", {{"DisplayName", "Free_PT"}}), FailsWith(ErrorCode::NotAllowed));
    EXPECT_EQ(rename(ana, later, "Bia"), "NameNotAvailable");
    EXPECT_EQ(rename(ana, later, "Aninha"), "done");
    EXPECT_EQ(rename(ana, later, "Anita"), "you_dont_have_item");
    EXPECT_THAT(ana.Try("UpdateUserData", {{"Data", {{"cn", "true"}}}}), FailsWith(ErrorCode::NotAllowed));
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
    TestPlayer owner(trusting);
    TestPlayer other(trusting);
    owner.Call("LinkIdentity", owner.Call("IssueIdentityCode", identity));

    const Json code = other.Call("IssueIdentityCode", identity);
    EXPECT_THAT(other.Try("LinkIdentity", code), FailsWith(ErrorCode::AlreadyLinked));
    other.SignIn("SignInWithIdentity", code);
    EXPECT_EQ(other.id, owner.id);
    EXPECT_THAT(other.Try("SignInWithIdentity", code), FailsWith(ErrorCode::NotAllowed));
}
}
}
