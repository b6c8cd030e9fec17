// What an operator meets: the store's file, the settings and the port.

#include "ServerTest.hpp"
#include "base/Files.hpp"
#include "server/Context.hpp"
#include "server/push/Pushes.hpp"
#include "services/network/NetworkTransport.hpp"

#include <arpa/inet.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

namespace Ferrowind::Server
{
namespace
{
auto ThrowsAbout(const char* words)
{
    return testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(words));
}

/// A self-signed certificate for 127.0.0.1 and its key, in one file.
void WriteCertificate(const std::filesystem::path& file)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_set_version(certificate, X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Test"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_EXTENSION* address = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate, address, -1);
    X509_sign(certificate, key, EVP_sha256());

    BIO* out = BIO_new_file(file.c_str(), "w");
    PEM_write_bio_X509(out, certificate);
    PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(out);
    X509_EXTENSION_free(address);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

std::string PortOf(const TestServer& server)
{
    return server.Url().substr(server.Url().rfind(':') + 1);
}

/// Sends bytes to the port, and returns all that comes back until the server hangs up.
std::string Exchange(const TestServer& server, std::string_view bytes)
{
    const sockaddr_in address{AF_INET, htons(std::stoi(PortOf(server))), {htonl(INADDR_LOOPBACK)}};
    const int line = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(line, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(write(line, bytes.data(), bytes.size()), std::ssize(bytes));
    std::string answer;
    for (char letter = 0; read(line, &letter, 1) == 1;)
        answer += letter;
    close(line);
    return answer;
}

TEST(Store, HasOneUserAtATime)
{
    const TestServer server;
    EXPECT_THAT([&] { Core second(server.setup); }, ThrowsAbout("already using the data folder"));
}

TEST(Store, ThatIsNewerOrDamagedIsReportedAndLeftAlone)
{
    TestServer server;
    const auto file = server.Folder() / "dodu.sqlite";
    server.Db().Run("UPDATE schema_versions SET version = 99 WHERE area = 'accounts'");
    server.Stop();
    const std::string newer = Files::Read(file);

    const std::pair<std::string, const char*> cases[] = {
        {newer, "newer Dodu"},
        {newer.substr(0, newer.size() / 2), "is damaged"},
        {std::string(newer).replace(8192, 100, 100, 'x'), "is damaged"},
        {"not a database", "is damaged"},
        {"", "is damaged"},
    };
    for (const auto& [bytes, complaint] : cases)
    {
        Files::Write(file, bytes);
        EXPECT_THAT([&] { server.Start(); }, ThrowsAbout(complaint));
        EXPECT_TRUE(Files::Read(file) == bytes);
    }
}

// The log is copied into the store beside the commits, which must neither wait for that nor let the log grow on.
TEST(Store, KeepsItsLogShortUnderEndlessCommitsAndLosesNothing)
{
    const Testing::TemporaryFolder folder;
    const auto file = folder.Path() / "busy.sqlite";
    constexpr int commits = 12'000;
    std::uintmax_t longest = 0;
    {
        Database db(file, Database::Durability::None);
        db.RunScript("CREATE TABLE lines (text TEXT NOT NULL) STRICT");
        for (int line = 0; line < commits; ++line)
        {
            // A page each, so that some 100 MB pass through the log.
            db.Run("INSERT INTO lines VALUES (?)", std::string(3000, static_cast<char>('a' + line % 26)));
            if (line % 100 == 0)
                longest = std::max(longest, std::filesystem::file_size(file.string() + "-wal"));
        }
    }
    EXPECT_LT(longest, 24u << 20);
    Database db(file, Database::Durability::None);
    EXPECT_EQ(db.One<int>("SELECT count(*) FROM lines"), commits);
}

TEST(ServerSettings, ReplaceTheShippedOnesAndNameWhatIsBad)
{
    const Testing::TemporaryFolder folder;
    const auto load = [&](const char* text) {
        Files::Write(folder.Path() / "own.toml", text);
        return Settings::Load(Testing::ContentFolder(), folder.Path() / "own.toml");
    };
    EXPECT_TRUE(load("maintenance = true").maintenance);
    EXPECT_FALSE(load("maintenance = true").news.empty());

    const std::pair<const char*, const char*> cases[] = {
        {"maintenence = true", "\"maintenence\" does not exist"},
        {"maintenance = 'yes'", "\"maintenance\" must be of type boolean"},
        {"requiredVersion = 'two'", "\"requiredVersion\" must be a version"},
        {"[[news]]\ntitle.fr = 'Salut'", "\"news.title.fr\""},
        {"[[news]]\ndate = 'soon'", "news: date"},
        {"\ncountry =", "own.toml:2"},
    };
    for (const auto& [text, complaint] : cases)
        EXPECT_THAT([&] { load(text); }, ThrowsAbout(complaint));
}

TEST(ServerData, AWinLoseTableThatTheTwoSidesOfAFightReadApartIsRefused)
{
    const Testing::TemporaryFolder folder;
    const auto data = std::make_shared<GameData>(*Testing::SharedGameData());
    auto table = std::make_shared<RuleWinLoseData>(*data->rules.winLoseRules);
    auto& standing = table->rules[Situation::Standing];
    const CardType own = standing.begin()->first;
    const CardType other = std::next(standing.begin())->first;
    standing[own][other] = Resolution::None;
    standing[other][own] = Resolution::Win;
    data->rules.winLoseRules = table;
    EXPECT_THROW(Context({.dataFolder = folder.Path(), .data = data, .disposable = true}), GameDataError);
}

TEST(Port, RefusesPlainHttpOffThisMachineAtBothEnds)
{
    TestServer server(Reach::Network);
    server.listening.address = "0.0.0.0:0";
    EXPECT_THAT([&] { server.Restart(); }, ThrowsAbout("--cert"));
    for (const char* address : {"http://example.org", "http://127.0.0.1.example.org", "ftp://localhost", "nonsense"})
        EXPECT_THAT([&] { NetworkTransport transport(address); }, ThrowsAbout("https://"));
}

TEST(Port, HangsUpOnNonsenseAndOnASlowRequest)
{
    TestServer server(Reach::Network);
    server.setup.settings.idleSeconds = 1;
    server.Restart();

    EXPECT_THAT(Exchange(server, "nonsense\r\n\r\n"), testing::StartsWith("HTTP/1.1 400"));
    EXPECT_THAT(Exchange(server, "GET /files/../../index.json HTTP/1.0\r\n\r\n"), testing::StartsWith("HTTP/1.1 404"));
    EXPECT_EQ(Exchange(server, "POST /call/GetTime HTTP/1.1\r\nContent-Length: 2\r\n\r\n{"), "");
}

TEST(Port, SpeaksTlsToClientsThatVerifyChainAndName)
{
    TestServer server(Reach::Network);
    const std::string certificate = server.Folder() / "server.pem";
    WriteCertificate(certificate);
    server.listening.certificateFile = certificate;
    server.listening.keyFile = certificate;
    server.Restart();

    TestPlayer player(server);
    player.Listen();
    player.Call("disconnectOldDevices", {{"DeviceID", "own"}});
    EXPECT_EQ(player.NextPush()["Type"], "DisconnectOldDevices");

    const auto expectDistrust = [&](NetworkTransport doubter) {
        std::optional<int> status;
        doubter.Send({.address = "/files/none"}, [&](const WebResponse& response) { status = response.status; });
        const auto socket = doubter.Open(std::string(ServerPath::push));
        player.PollUntil([&] {
            doubter.Poll();
            return status && socket->IsClosed();
        });
        EXPECT_EQ(status, 0);
    };
    expectDistrust(NetworkTransport(server.Url()));
    expectDistrust(NetworkTransport("https://localhost:" + PortOf(server), certificate));
}

TEST(Port, PushesFindTheirWayBackAfterAnOutage)
{
    TestServer server(Reach::Network);
    TestPlayer player(server);
    player.Listen();
    server.Stop();
    EXPECT_THAT(player.Try("GetTime"), FailsWith(ErrorCode::Unreachable));
    server.Start();

    player.PollUntil([&] {
        player.push.Update(1);
        player.Call("disconnectOldDevices", {{"DeviceID", "own"}});
        return player.push.Receive().has_value();
    });
}

// A push line opens only for a token that a device saved in a live session: one that shows no token is soon cut, a
// made-up one at once, and a line ends with its session. A device hears nothing more once another has replaced it.
TEST(Port, OpensPushLinesOnlyForTokensOfLiveSessions)
{
    TestServer server;
    TestPlayer ana(server);
    const auto transport = server.Connect();
    const auto open = [&](const std::optional<std::string>& first) {
        auto line = transport->Open(std::string(ServerPath::push));
        if (first)
            line->Send(*first);
        return line;
    };
    std::vector<std::string> heard;
    const auto closed = [&](MessageSocket& line) {
        for (int poll = 0; poll < 10; ++poll)
            transport->Poll();
        while (const auto message = line.Receive())
            heard.push_back(*message);
        return line.IsClosed();
    };
    // The lines are held to their sessions a few at a time, each within a few seconds.
    const auto wait = [&] {
        for (int step = 0; step < 25; ++step)
        {
            server.Skip(250ms);
            transport->Poll();
        }
    };
    const std::string saved = Secrets::NewToken();
    ana.Call("saveToken", {{"Token", saved}});
    const auto silent = open(std::nullopt);
    const auto nonsense = open("any text at all");
    const auto madeUp = open(Secrets::NewToken());
    const auto device = open(saved);
    EXPECT_TRUE(closed(*nonsense));
    EXPECT_TRUE(closed(*madeUp));
    EXPECT_FALSE(closed(*silent));
    EXPECT_FALSE(closed(*device));
    wait();
    EXPECT_TRUE(closed(*silent));
    EXPECT_FALSE(closed(*device));

    const auto again = open(saved);
    EXPECT_TRUE(closed(*device)) << "one line for each device";
    EXPECT_FALSE(closed(*again));
    TestPlayer(server, ana.deviceId).Call("disconnectOldDevices", {{"DeviceID", "newer"}});
    server.As(ana.id, [](Call& call) { Pushes::SendOrKeep(call, call.account, PushType::inviteFriend, {}); });
    wait();
    EXPECT_TRUE(closed(*again));
    EXPECT_THAT(heard, testing::Contains(testing::HasSubstr("DisconnectOldDevices")));
    EXPECT_THAT(heard, testing::Not(testing::Contains(testing::HasSubstr("InviteFriend"))));
    EXPECT_TRUE(closed(*open(saved))) << "nor opens again for a session that another device replaced";

    TestPlayer bia(server);
    bia.Listen();
    const DateTime aged(server.Now() - std::chrono::days(server.setup.settings.sessionDays + 1));
    server.Db().Run("UPDATE sessions SET renewed_at = ? WHERE account_id = ?", aged, bia.id);
    wait();
    bia.PollUntil([&] { return !bia.push.IsListening(); });

    // A token that an ended session saved opens nothing, though the account has a live session elsewhere.
    TestPlayer cai(server);
    const std::string caisToken = Secrets::NewToken();
    cai.Call("saveToken", {{"Token", caisToken}});
    TestPlayer(server, cai.deviceId).Call("GetTime");
    server.Db().Run("UPDATE sessions SET renewed_at = ? WHERE account_id = ? AND token = ?", aged, cai.id,
                    Secrets::Fingerprint(cai.backend.Session()));
    EXPECT_TRUE(closed(*open(caisToken)));
}

// An account keeps its two newest push lines, however many sessions it has: a third ends the oldest, and a device that
// takes over is still heard by the one that it replaces.
TEST(Port, KeepsTheNewestPushLinesOfAnAccount)
{
    TestServer server;
    TestPlayer first(server);
    first.Listen();
    TestPlayer second(server, first.deviceId);
    second.Listen();
    TestPlayer third(server, first.deviceId);
    third.Listen();
    first.PollUntil([&] { return !first.push.IsListening(); });
    EXPECT_TRUE(second.push.IsListening());

    third.Call("disconnectOldDevices", {{"DeviceID", "the third"}});
    EXPECT_EQ(second.NextPush()["Data"]["DeviceID"], "the third");
}
}
}
