// What must hold whether the server is inside the game or across a network.

#include "ServerTest.hpp"
#include "base/Files.hpp"
#include "protocol/Form.hpp"
#include "server/push/Pushes.hpp"
#include "server/social/Friendships.hpp"

namespace Ferrowind::Server
{
namespace
{
using testing::HasSubstr;

// Each TEST_P on this fixture runs once per Reach value listed below. GetParam() passes the value
// to ServerTest, so one test body has to hold both embedded and over a network.
class AnyTransport : public testing::WithParamInterface<Reach>, public ServerTest
{
protected:
    AnyTransport() : ServerTest(GetParam()) {}

    // Used both to register Ana and to sign in. The capital A matters: later sign-ins spell the
    // address in other cases and must still find the account.
    const Json anasLogin{{"Email", "Ana@example.org"}, {"Password", "armbar-77"}};
};

INSTANTIATE_TEST_SUITE_P(Both, AnyTransport, testing::Values(Reach::Embedded, Reach::Network));

TEST_P(AnyTransport, ADeviceKeepsItsAccountAcrossARestart)
{
    TestServer own(GetParam());
    // The lambda destroys the first player before Restart, so only the id string outlives the old
    // run.
    const std::string id = [&] {
        TestPlayer first(own, ana.deviceId);
        first.Call("UpdateUserData", {{"Data", {{"news", "seen"}}}});
        return first.id;
    }();
    own.Restart();

    TestPlayer again(own, ana.deviceId);
    EXPECT_EQ(again.id, id);
    EXPECT_EQ(again.Call("GetUserData")["Data"]["news"], "seen");
    // A player made without a device id gets a new account. Drawing it after the restart shows
    // that the ids do not start over.
    EXPECT_NE(TestPlayer(own).id, id) << "the same seed must not deal the same id twice";
}

TEST_P(AnyTransport, AnEmailAccountOpensOnASecondDeviceAndTheFirstIsTold)
{
    ana.AddEmail(anasLogin);
    ana.Listen();

    bia.SignIn("SignInWithEmail", {{"Email", "ana@EXAMPLE.org"}, {"Password", "armbar-77"}});
    EXPECT_EQ(bia.id, ana.id);
    // Bia's device is still tied to the account it had before the email sign-in, so a plain link
    // is refused. Force moves it, and a new player on that device then lands in Ana's account.
    EXPECT_THAT(bia.Try("LinkCustomId", {{"CustomId", bia.deviceId}}), FailsWith(ErrorCode::AlreadyLinked));
    bia.Call("LinkCustomId", {{"CustomId", bia.deviceId}, {"Force", true}});
    EXPECT_EQ(TestPlayer(server, bia.deviceId).id, ana.id);

    bia.Call("disconnectOldDevices", {{"DeviceID", "second"}});
    EXPECT_EQ(ana.NextPush(), (Json{{"Type", "DisconnectOldDevices"}, {"Data", {{"DeviceID", "second"}}}}));
}

TEST_P(AnyTransport, ARecoveryLinkSetsANewPasswordOnce)
{
    ana.AddEmail(anasLogin);
    // With the folder gone, its absence after the next call proves that no mail was written for
    // the unknown address.
    std::filesystem::remove_all(server.Folder() / "outbox");
    // Nobody learns here which addresses have accounts.
    EXPECT_EQ(bia.Call("SendRecoveryEmail", {{"Email", "nobody@example.org"}}), Json::object());
    EXPECT_FALSE(std::filesystem::exists(server.Folder() / "outbox"));
    bia.Call("SendRecoveryEmail", {{"Email", "ana@example.org"}});
    std::string link = Files::Read(server.Folder() / "outbox" / (ana.id + ".eml"));
    // The link runs from "/recover" to the end of the mail. pop_back drops the one character after
    // it, so nothing else may follow the link there.
    link = link.substr(link.find("/recover"));
    link.pop_back();

    const auto post = [&](const char* body) {
        return bia.Web({WebMethod::Post, link, "application/x-www-form-urlencoded", body}).status;
    };
    EXPECT_THAT(bia.Web({.address = link}).body, HasSubstr("<form"));
    // The order matters: a refused password must leave the link usable, and only the accepted one
    // uses it up. In the form encoding + is a space and %21 is !, so the new password is "new
    // one!".
    EXPECT_EQ(post("password=short"), 400);
    EXPECT_EQ(post("password=new+one%21"), 200);
    EXPECT_EQ(post("password=stolen-link"), 403);
    EXPECT_THAT(ana.Try("GetTime"), FailsWith(ErrorCode::NotSignedIn)) << "whoever knew the old password is out";

    EXPECT_THAT(bia.Try("SignInWithEmail", anasLogin), FailsWith(ErrorCode::WrongEmailOrPassword));
    EXPECT_TRUE(bia.Try("SignInWithEmail", {{"Email", "ana@example.org"}, {"Password", "new one!"}}).Ok());
}

TEST_P(AnyTransport, BadRequestsGetAnError)
{
    // The request is encoded properly with Ana's session before its body is swapped, so only the
    // name or the body can cause the error.
    const auto post = [&](const char* name, std::string body) {
        WebRequest request = EncodeRequest({name}, ana.backend.Session());
        request.body = std::move(body);
        return DecodeReply(ana.Web(request));
    };
    EXPECT_THAT(post("noSuchFunction", "{}"), FailsWith(ErrorCode::UnknownFunction));
    // In turn: an empty body, an array instead of an object, arguments that are not an object,
    // very deep nesting, and valid JSON behind 70000 spaces, which only its length can spoil.
    for (const std::string& body : {std::string(), std::string("[]"), std::string(R"({"arguments": 3})"),
                                    std::string(60000, '['), std::string(70000, ' ') + "{}"})
    {
        EXPECT_THAT(post("GetTime", body), FailsWith(ErrorCode::BadRequest));
    }
    EXPECT_FALSE(post("GetTime", std::string(2 * maxUploadSize, ' ')).Ok());
    EXPECT_TRUE(post("GetTime", R"({"revision": 999})").Ok());

    const auto socket = ana.transport->Open("/nowhere");
    ana.PollUntil([&] { return socket->IsClosed(); });
}

TEST_P(AnyTransport, FilesAreServedFromTheirFolderOnly)
{
    // Declared before the server, so the folder is removed only after the server is gone.
    const Testing::TemporaryFolder content;
    Files::Write(content.Path() / "Server/Files/eventsbr/open.png", "picture");
    Files::Write(content.Path() / "Server/secret.txt", "secret");
    TestServer own(GetParam());
    own.setup.contentFolder = content.Path();
    own.setup.settings.revision = 12;
    own.Restart();
    TestPlayer player(own);

    EXPECT_EQ(player.Web({.address = "/files/eventsbr/open.png"}).body, "picture");
    // The test never writes this file; its text comes from settings.revision, here 12 plus a
    // newline.
    EXPECT_EQ(player.Web({.address = "/files/versionbr/backend_version_prod_1.0.0.txt"}).body, "12\n");
    // The absolute path is there because joining one to a std::filesystem::path discards the
    // folder on the left.
    for (const std::string& path :
         {std::string("../secret.txt"), std::string("%2e%2e/secret.txt"), std::string("eventsbr"),
          (content.Path() / "Server/secret.txt").string(), std::string(5000, 'a')})
    {
        EXPECT_EQ(player.Web({.address = "/files/" + path}).status, 404) << path;
    }
}

TEST_P(AnyTransport, AChallengeReachesAFriendOnceAndInTheirLanguage)
{
    server.Db().Run("INSERT INTO avatars (id, account_id) VALUES ('bias', ?)", bia.id);
    ana.Call("SetDisplayName", {{"DisplayName", "Ana_BR"}});
    bia.Call("SetProfileLanguage", {{"Language", "pt"}});
    ana.Listen();
    bia.Listen();
    const auto challenge = [](TestPlayer& from, const TestPlayer& to, const char* avatar) {
        return from.Try(
            "challengeFriend",
            {{"DisplayName", "Forged"}, {"RoomId", "room"}, {"FriendBackendId", to.id}, {"FriendCharacterId", avatar}});
    };

    // The avatar is right here, so only the missing friendship can refuse the call. Once they are
    // friends, the wrong avatar is the only fault left.
    EXPECT_EQ(challenge(ana, bia, "bias").scriptError, "not_a_friend");
    Friendships::Add(server.Db(), ana.id, bia.id);
    EXPECT_EQ(challenge(ana, bia, "other").scriptError, "not_the_friends_avatar");
    EXPECT_TRUE(challenge(ana, bia, "bias").Ok());
    Json invitation = bia.NextPush()["Data"];
    EXPECT_EQ(invitation["PlayerId"], ana.id);
    EXPECT_EQ(invitation["CharacterId"], "bias");
    // The sender's name comes from the account, not from the "Forged" argument, and Ana_BR is
    // shown as Ana. The wording follows Bia's language, pt.
    EXPECT_THAT(JsonText(invitation["Message"]), testing::StartsWith("Ana está"));

    EXPECT_TRUE(challenge(bia, ana, "bias").Ok()) << "the invited side accepts with the same call";
    bia.Call("cancelChallengeFriend", {{"FriendBackendId", ana.id}});
    EXPECT_EQ(ana.NextPush()["Type"], "CancelChallengeFriend") << "and no invitation came before it";
}

TEST_P(AnyTransport, OnlyKeptPushesWaitForAnAbsentPlayer)
{
    // Bia is not listening yet, so the plain Send is lost and only the SendOrKeep push waits for
    // her.
    server.As(ana.id, [&](Call& call) {
        Pushes::Send(call, bia.id, PushType::inviteChallengeFriend, Json::object());
        Pushes::SendOrKeep(call, bia.id, PushType::inviteFriend, {{"PlayerId", ana.id}});
    });
    bia.Listen();
    bia.Call("disconnectOldDevices", {{"DeviceID", "own"}});
    bia.Call("disconnectOldDevices", {{"DeviceID", "own"}});
    bia.Call("disconnectOldDevices", {{"DeviceID", "own"}});

    // The kept invitation is expected second, after the first live push. The lost challenge must
    // not appear among the four.
    for (const char* type : {"DisconnectOldDevices", "InviteFriend", "DisconnectOldDevices", "DisconnectOldDevices"})
        EXPECT_EQ(bia.NextPush()["Type"], type);
}

TEST(Forms, CarryBinaryFilesAndResistForgedNames)
{
    // The explicit length 8 keeps the leading zero byte, which would otherwise end the string at
    // once. The blank line and dashes resemble multipart separators and must survive as content.
    const std::string bytes("\0\r\n\r\n--\xff", 8);
    const Form sent{{{"file", bytes, "a\"\r\n.jpg", "image/jpg"}, {"key", "phrase"}}};
    const Form received = Form::FromBody(sent.Post("/upload"));

    EXPECT_EQ(received.Field("file").value, bytes);
    // The quote and the line break are dropped from the name, since they could otherwise end the
    // quoted value or start a new header line.
    EXPECT_EQ(received.Field("file").fileName, "a.jpg");
    EXPECT_EQ(received.Field("key").value, "phrase");
}
}
}
