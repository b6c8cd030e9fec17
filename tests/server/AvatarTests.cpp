/*
 * Checks what players may do with their avatars: create, dress, train and rename them, earn
 * rewards from lessons and upload pictures. Most tests use a fixture in which ana and bia each own
 * one avatar, and compare what the server reports before and after a request, so that a refusal
 * which still changed something is caught. For lessons the test repeats the fight itself from the
 * seed the server returned, because a reward needs rounds that really lead through the lesson. The
 * tests of stored data and of theme pictures set up servers of their own, and let their players go
 * before they restart one.
 */
#include "ServerTest.hpp"
#include "fight/replay/ComputerFight.hpp"
#include "protocol/Form.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"

namespace Ferrowind::Server
{
namespace
{
/// Rounds of a lesson's fight that go as far as the lesson goes, found by trying the cards of each hand in turn.
std::vector<PlayedRound> PlayLesson(Tutorial lesson, FightDice dice)
{
    const GameData& data = *Testing::SharedGameData();
    const MatchTables tables{data.rules, data.cards, data.avatars, data.products};
    // A queue of round lists still to be examined, starting with the empty one. Longer lists are
    // added at the end, so shorter ways through the lesson are found first. The limit of 300 keeps
    // a lesson that cannot be solved from running on.
    std::vector<std::vector<PlayedRound>> tries = {{}};
    for (std::size_t next = 0; next < tries.size() && next < 300; ++next)
    {
        // Taken as a copy, because push_back below may move the contents of the vector and leave a
        // reference to an element dangling.
        const std::vector<PlayedRound> rounds = tries[next];
        if (ReplayLesson(tables, lesson, dice, rounds))
            return rounds;
        const auto fight = PlayReported(tables, LessonFightStart(tables, lesson, dice), dice, rounds, false);
        // No further cards are tried if the rounds cannot be played, the fight has ended or three
        // rounds are reached.
        if (!fight || fight->IsOver() || rounds.size() == 3)
            continue;
        for (const CardPtr& card : fight->Hand())
        {
            // Playing a card changes the fight, so each card is tried on a fresh replay. The
            // result can be used without a check because the same rounds from the same start and
            // dice have just been played successfully.
            ComputerFight probe = *PlayReported(tables, LessonFightStart(tables, lesson, dice), dice, rounds, false);
            probe.Play(card->itemId);
            std::vector<PlayedRound> longer = rounds;
            // A chance value is recorded only if the fight waits for one after the card, and then
            // it is 1.0; otherwise the round is stored without it.
            longer.push_back({card->itemId, probe.AwaitsChance() ? std::optional(1.0f) : std::nullopt});
            tries.push_back(std::move(longer));
        }
    }
    // Marks the test as failed but does not stop it, so the caller still gets a list, an empty
    // one.
    ADD_FAILURE() << "no way through " << EnumName(lesson);
    return {};
}

// Gives both players an avatar before each test. The members at the end call Create while the
// fixture is being built, which works because the base class, with the server and its players, is
// constructed first.
class AvatarTest : public ServerTest
{
protected:
    static std::string Create(TestPlayer& player)
    {
        return player.Call("addFreeAvatar", {{"name", "Fighter"}, {"itemId", "a_m_l_1"}})["CharacterId"];
    }

    static Json Order(const char* catalogue, const char* id, int price)
    {
        return {{"CatalogVersion", catalogue}, {"ItemId", id}, {"VirtualCurrency", "TK"}, {"Price", price}};
    }

    // Collects four replies into one value that can be compared as a whole. Their order matters:
    // the test of the attribute points takes the attributes from index 2.
    static Json StateOf(TestPlayer& player, const std::string& avatar)
    {
        return {player.Call("getPlayerInventory"), player.Call("GetPlayerCombinedInfo"),
                player.Call("getAvatarAttributes", {{"CharacterId", avatar}}),
                player.Call("getAvatarInventory", {{"CharacterId", avatar}})};
    }

    // The key is the same for every player, so the session is what tells the server who uploads.
    // Only the status is returned, and it is 200 even for an upload that is ignored, so tests must
    // look at the picture as well.
    int Upload(TestPlayer& player, const std::string& fileName, const std::string& bytes)
    {
        const Form form{{{"file", bytes, fileName, "image/jpg"}, {"key", server.setup.settings.uploadKey}}};
        WebRequest request = form.Post("/_dodu/upload_avatar_picture.php");
        request.session = player.backend.Session();
        return player.Web(request).status;
    }

    // Always asks as bia, which shows what other players see of ana's picture and still works
    // after ana's account is deleted.
    WebResponse Download(const std::string& id) { return bia.Web({.address = "/_dodu/upload/" + id + ".jpg"}); }

    std::string own = Create(ana);
    std::string foreign = Create(bia);
};

std::string Jpeg(const std::string& middle)
{
    // The bytes that open and close a JPEG, with the given text between them, are enough for the
    // server to take it as a picture. The zero byte is added as a string of its own, since inside
    // the literal it would end the text early.
    return "\xFF\xD8\xFF" + std::string(1, '\0') + middle + "\xFF\xD9";
}
}

TEST_F(AvatarTest, WhatBreaksARuleIsRefusedAndChangesNothing)
{
    // Each row holds a function, its arguments and a part of the refusal expected. The rows run
    // one after another on the same accounts, which works only because none of them may change
    // anything; a row that succeeded could alter the outcome of later ones.
    const std::tuple<const char*, Json, const char*> cases[] = {
        {"changeCurrentAvatar", {{"CharacterId", foreign}}, "invalid_avatar"},
        {"deleteAvatar", {{"CharacterId", foreign}}, "invalid_avatar"},
        {"saveEmotes", {{"CharacterId", foreign}, {"Emotes", "[]"}}, "invalid_avatar"},
        {"saveEmotes", {{"CharacterId", own}, {"Emotes", R"(["kimonowhite"])"}}, "invalid_emote"},
        {"PurchaseItem", Order("Products", "xpboost1", 1), "wrong_price"},
        {"PurchaseItem", Order("Products", "packdiamond", 130), "insufficient_funds"},
        {"PurchaseItem", Order("Products", "packtrophy", 0), "not_for_sale"},
        {"addFreeAvatar", {{"name", "Again"}, {"itemId", "a_m_l_1"}}, "already_have_avatar"},
        {"GrantCharacterToUser", {{"CharacterName", "Unpaid"}, {"ItemId", "a_m_l_1"}}, "you_dont_have_item"},
        {"changeAvatarName", {{"CharacterName", " "}}, "CharacterName"},
        {"changeAvatarName", {{"CharacterName", "Moderator\u202E"}}, "CharacterName"},
        {"changeAvatarName", {{"CharacterName", "Mode\u200Brator"}}, "CharacterName"},
        {"changeAvatarName", {{"CharacterName", "Unpaid"}}, "you_dont_have_item"},
        {"equipCustomize", {{"ItemId", "kimononavyblue"}, {"Rotate", 0}}, "you_dont_have_item"},
        {"equipCustomize", {{"ItemId", "hairfemale1"}, {"Rotate", 0}}, "wrong_gender"},
        {"setCustomizeColor", {{"ItemId", "hairmale1"}, {"Color", "#123456"}}, "invalid_color"},
        {"swapCard", {{"CharacterId", own}, {"CurrentId", "9_T0"}, {"NewId", "6_T0"}}, "card_not_owned"},
        {"swapCard", {{"CharacterId", own}, {"CurrentId", "9_T0"}, {"NewId", "23_T0"}}, "invalid_swap"},
        {"buyCard", {{"ItemId", "9_T0"}}, "card_already_owned"},
        {"buyCard", {{"ItemId", "9_T1"}}, "requirements_not_met"},
        {"unlockNowPackBuy", {{"ItemId", "packgold"}}, "you_dont_have_item"},
        {"unlockNowAvatarPack", {{"CharacterId", own}}, "pack_not_full"},
        {"resetAvatarSkps", {}, "you_have_points_to_use"},
        {"updateTutorial", {{"Tutorial", "10"}}, "unknown_tutorial"},
    };
    // Both accounts are recorded, not just ana's, because several rows name bia's avatar and a
    // wrong change would show up there.
    const Json before = {StateOf(ana, own), StateOf(bia, foreign)};
    for (const auto& [function, arguments, reason] : cases)
        EXPECT_THAT(ana.Try(function, arguments).Refusal(), testing::Optional(testing::HasSubstr(reason))) << function;
    EXPECT_EQ(Json({StateOf(ana, own), StateOf(bia, foreign)}), before);
}

TEST_F(AvatarTest, PointsMustAllBeSpentAndNoneTakenBack)
{
    // Granting the experience changes only the loaded copy, so it must be saved before the
    // requests that follow can see it.
    server.As(ana.id, [](Call& call) {
        AvatarData avatar = Avatars::LoadCurrent(call);
        Experience::Grant(call, avatar.content, RuleUtil::FindAvatarLevel(call.rules, 2)->xp);
        Avatars::Save(call, avatar);
    });
    const auto base = JsonGet<AvatarAttributeData>(StateOf(ana, own)[2], "at");
    // The points of level 2 are a total that includes those already spent, so what is free is the
    // total less the present sum.
    const int free = RuleUtil::FindAvatarLevel(Testing::SharedGameData()->rules, 2)->skp - base.Sum();
    const auto spend = [&](int resistance, int energy) {
        Json arguments = base;
        arguments.update({{"characterId", own}, {"rs", base.rs + resistance}, {"en", base.en + energy}});
        return ana.Try("updateAvatarAttributes", arguments).Ok();
    };
    // With 3 points free, for example, the first call spends 2 and leaves one over. The second
    // adds 4 and takes 1 back, which makes the right sum of 3 but lowers energy. The third spends
    // 2 and 1 and is accepted.
    EXPECT_FALSE(spend(free - 1, 0));
    EXPECT_FALSE(spend(free + 1, -1));
    EXPECT_TRUE(spend(free - 1, 1));
}

TEST_F(AvatarTest, AnAccountHasThreeAvatarsAtMost)
{
    // Enough money that a refusal further down can only come from the number of avatars. The
    // reason is checked as well.
    server.As(ana.id, [](Call& call) { Wallet::Grant(call, "TK", 10'000); });
    const int price = Testing::SharedGameData()->FindAvatar("a_f_s_2")->virtualCurrencyPrices.at("TK");
    ana.Call("PurchaseItem", Order("Avatars", "a_f_s_2", price));
    ana.Call("GrantCharacterToUser", {{"CharacterName", "Second"}, {"ItemId", "a_f_s_2"}});
    // Bought but not yet turned into an avatar. It counts towards the three together with the
    // fixture's avatar and "Second", so a fourth purchase is refused, and it is the one item left
    // in the inventory at the end.
    ana.Call("PurchaseItem", Order("Avatars", "a_f_s_2", price));
    EXPECT_TRUE(ana.Try("PurchaseItem", Order("Avatars", "a_f_s_2", price)).RefusedFor("too_many_avatars"));
    EXPECT_EQ(ana.Call("GetUserInventory")["Inventory"].size(), 1u);
}

TEST_F(AvatarTest, ALessonPaysOnceAndRepeatsWhatItPaid)
{
    const Json opened = ana.Call("setLastCombat", {{"Type", "PVT"}, {"Tutorial", "LearnGuardBasic2"}});
    // The seed gives the test the same dice as the server's fight, so rounds that work here also
    // work when the server replays them.
    const FightDice dice(opened["Seed"].get<std::uint64_t>());
    const std::vector<PlayedRound> played = PlayLesson(Tutorial::LearnGuardBasic2, dice);
    const Json lesson{{"Tutorial", "LearnGuardBasic2"}, {"Played", played}};
    const GameData& data = *Testing::SharedGameData();
    const MatchTables tables{data.rules, data.cards, data.avatars, data.products};
    // The shortest time allowed is the fixed minimum for a lesson plus the time the game needs to
    // show this fight. It is worked out with the server's own settings so that the check can be
    // made to the millisecond.
    const auto shortest = std::chrono::seconds(server.setup.settings.fights.shortestLessonSeconds) +
                          server.setup.settings.fights.Shortest(
                              ReplayLesson(tables, Tutorial::LearnGuardBasic2, dice, played).value().shown);
    // Sooner than the game can show it, the lesson pays nothing and stays open.
    server.Skip(shortest - 1ms);
    EXPECT_EQ(ana.Call("updateTutorial", lesson), Json::object());
    server.Skip(1ms);
    const Json first = ana.Call("updateTutorial", lesson);
    const Json paid = StateOf(ana, own);
    EXPECT_EQ(first["rewards"]["Type"], "bronze");
    // A repeated report gets the same reply as the first, rewards included, so a client that lost
    // the reply can ask again, but the holdings stay as they were.
    EXPECT_EQ(ana.Call("updateTutorial", lesson), first);
    EXPECT_EQ(StateOf(ana, own), paid);
}

// Each lesson once, as a cheat would claim them: told finished with no fight, with no card played in its fight, too
// soon after its fight, or with the rounds of another lesson after that lesson's fight.
TEST_F(AvatarTest, ALessonPaysNothingUnlessItsFightWasOpenedAndPlayed)
{
    const auto& lessons = Testing::SharedGameData()->rules.progressionRules->tutorialProgression;
    const std::chrono::seconds lessonTime(server.setup.settings.fights.shortestLessonSeconds);
    const auto holdings = [&] {
        return Json{ana.Call("getPlayerInventory"), ana.Call("GetPlayerCombinedInfo")["VirtualCurrency"]};
    };
    const Json before = holdings();
    const auto open = [&](const std::string& name) {
        const Json opened = ana.Call("setLastCombat", {{"Type", "PVT"}, {"Tutorial", name}});
        return FightDice(opened["Seed"].get<std::uint64_t>());
    };
    for (std::size_t index = 0; index < lessons.size(); ++index)
    {
        const std::string& name = lessons[index].name;
        const Tutorial lesson = ParseEnum<Tutorial>(name).value();
        Json report = {{"Tutorial", name}};
        // The lessons take the four ways of cheating in turn by index: 0 opens no fight, 1 opens
        // one but reports no rounds, 2 reports good rounds too soon, and 3 sends the rounds of the
        // lesson before.
        switch (index % 4)
        {
        case 1:
            open(name);
            server.Skip(lessonTime);
            break;
        case 2:
            report["Played"] = PlayLesson(lesson, open(name));
            // A second less than the minimum for a lesson, so the report is too early however
            // short the fight itself is.
            server.Skip(lessonTime - 1s);
            break;
        case 3:
            // The remainder 3 means an index of at least 3, so index - 1 is always a lesson. The
            // fight is opened for that earlier lesson while the report names the present one.
            report["Played"] =
                PlayLesson(ParseEnum<Tutorial>(lessons[index - 1].name).value(), open(lessons[index - 1].name));
            // Ten minutes more than needed, so that time cannot be the reason why nothing is paid.
            server.Skip(lessonTime + 10min);
            break;
        default: break;
        }
        EXPECT_EQ(ana.Call("updateTutorial", report), Json::object()) << name;
    }
    EXPECT_EQ(holdings(), before);
    // The list is itself JSON text inside the reply and has to be parsed again. It names every
    // lesson: an unpaid report still marks the lesson as finished, so the player can go on.
    const Json finished = ParseJson(JsonText(ana.Call("GetUserData")["Data"]["tutorials"]));
    EXPECT_EQ(finished.size(), lessons.size());
}

TEST_F(AvatarTest, OnlyItsOwnerSaysHowAnAvatarLooks)
{
    EXPECT_EQ(Upload(ana, own + ".jpg", Jpeg("mine")), 200);
    // Bia's upload for ana's avatar is answered with 200 but not kept. Only the picture's content,
    // compared on the next line, shows that it was ignored.
    EXPECT_EQ(Upload(bia, own + ".jpg", Jpeg("forged")), 200);
    EXPECT_EQ(Download(own).body, Jpeg("mine"));
    EXPECT_NE(Upload(ana, "../up.jpg", Jpeg("")), 200);
    EXPECT_NE(Upload(ana, own + ".jpg", "<html>"), 200);

    // 51 names in a row. Number 0 is not an opponent and is not stored, number 1 is, and ana's own
    // picture must still be there after them all.
    for (int opponent = 0; opponent <= 50; ++opponent)
        Upload(ana, fmt::format("computer-{}.jpg", opponent), Jpeg(""));
    EXPECT_EQ(Download("computer-0").status, 404);
    EXPECT_EQ(Download("computer-1").status, 200);
    EXPECT_EQ(Download(own).status, 200);

    const Form theme{{{"file", Jpeg("theme"), "1.jpg", "image/jpg"},
                      {"key", server.setup.settings.pictureUploadKey},
                      {"type", "halloween"},
                      {"folder", "run"}}};
    WebRequest upload = theme.Post("/_dodu/upload_nft_picture.php");
    upload.session = ana.backend.Session();
    ASSERT_EQ(ana.Web(upload).status, 200);
    const WebRequest themePicture{.address = "/_dodu/upload/nft/halloween/run/1.jpg"};
    ASSERT_EQ(bia.Web(themePicture).status, 200);
    const auto rankRows = [&] {
        return server.As(ana.id, [&](Call& call) {
            return call.db.One<int>("SELECT count(*) FROM standings WHERE avatar_id = ?", own).value_or(0);
        });
    };
    server.As(ana.id, [&](Call& call) { Standings::AddScore(call, own, 10); });
    // Makes sure the row exists before the account is deleted, since finding none afterwards would
    // otherwise prove nothing.
    ASSERT_EQ(rankRows(), 1);

    // Deleting the account must also remove what is kept outside it: the avatar's picture, the
    // theme picture ana uploaded, her avatar's place in the standings and the list others can see.
    ana.Call("deleteAccount");
    EXPECT_EQ(Download(own).status, 404);
    EXPECT_EQ(bia.Web(themePicture).status, 404);
    EXPECT_EQ(rankRows(), 0);
    EXPECT_TRUE(bia.Call("GetAllUsersCharacters", {{"BackendId", ana.id}})["Characters"].empty());
}

// A store from before an avatar's progress had columns of its own kept it in the avatar's document.
TEST(AvatarStore, KeepsTheProgressThatAnOlderServerStored)
{
    TestServer server;
    std::string account;
    {
        const TestPlayer ana(server);
        account = ana.id;
    }
    // Returns the avatar as loaded again after saving, so the later comparison is between two
    // stored states. An xp of 1234 gives level 12 and an xr of 1, because the divisions drop the
    // remainder.
    const auto add = [](Call& call, int xp, std::optional<AvatarPackData> pack) {
        AvatarData avatar = Avatars::Add(call, "a_m_l_1", "Ana");
        avatar.content.xp = xp;
        avatar.content.lv = xp / 100;
        avatar.content.xr = xp / 1000;
        avatar.content.xc = std::move(pack);
        avatar.content.ef.rest.count = 3;
        Avatars::Save(call, avatar);
        return Avatars::Load(call, avatar.characterId);
    };
    // Two avatars, one with a pack and one without, because the missing pack becomes a null in the
    // older document and must come back as missing.
    const std::vector<AvatarData> before = server.As(account, [&](Call& call) {
        return std::vector{add(call, 1234, AvatarPackData{"gold", 300, 120}), add(call, 0, std::nullopt)};
    });
    // Puts the store back into its older form: the values go into the document, the columns are
    // dropped and the version is set to 2, so that the restart has the conversion to do. json()
    // makes the texts part of the document; without it they would be stored as quoted strings.
    server.Db().RunScript(R"(
        UPDATE avatars SET content = json_set(content, '$.xp', xp, '$.lv', lv, '$.xc', json(coalesce(xc, 'null')),
                                              '$.xr', xr, '$.ef', json(ef));
        ALTER TABLE avatars DROP COLUMN xp;
        ALTER TABLE avatars DROP COLUMN lv;
        ALTER TABLE avatars DROP COLUMN xc;
        ALTER TABLE avatars DROP COLUMN xr;
        ALTER TABLE avatars DROP COLUMN ef;
        UPDATE schema_versions SET version = 2 WHERE area = 'avatars')");
    server.Restart();

    for (const AvatarData& earlier : before)
    {
        const auto [avatar, progress] = server.As(account, [&](Call& call) {
            return std::pair(Avatars::Load(call, earlier.characterId),
                             Avatars::LoadProgress(call, earlier.characterId));
        });
        EXPECT_EQ(ToJsonText(avatar), ToJsonText(earlier));
        // LoadProgress fills only these five values, so the expected content is built from them
        // alone and the rest keeps its defaults.
        EXPECT_EQ(ToJsonText(progress.content), ToJsonText(AvatarContentData{.xp = earlier.content.xp,
                                                                             .lv = earlier.content.lv,
                                                                             .ef = earlier.content.ef,
                                                                             .xc = earlier.content.xc,
                                                                             .xr = earlier.content.xr}));
    }
    EXPECT_EQ(server.Db().One<int>(
                  "SELECT count(*) FROM avatars, json_each(content) WHERE key IN ('xp', 'lv', 'xc', 'xr', 'ef')"),
              0)
        << "the document keeps no second copy that could go stale";
}

// Only the operator's key uploads theme pictures: the one that every game carries does not, from any address, nor does
// any key while the server has none.
TEST(ThemePictures, TakeOnlyTheOperatorsKey)
{
    TestServer server;
    std::deque<TestPlayer> players;
    // Each call uses a new player, so no upload is affected by what an earlier account has sent.
    // The folder is the player's id, which keeps the pictures apart. The text of the reply is
    // returned, since it gives the reason.
    const auto upload = [&](const std::string& key, int source) {
        TestPlayer& player = players.emplace_back(server);
        player.source = fmt::format("127.0.0.{}", source);
        const Form form{{{"file", Jpeg("theme"), "1.jpg", "image/jpg"},
                         {"key", key},
                         {"type", "halloween"},
                         {"folder", player.id}}};
        WebRequest request = form.Post("/_dodu/upload_nft_picture.php");
        request.session = player.backend.Session();
        return player.Web(request).body;
    };
    for (const int source : {1, 2, 250})
    {
        EXPECT_THAT(upload(server.setup.settings.uploadKey, source), testing::HasSubstr("Wrong key")) << source;
        EXPECT_THAT(upload("", source), testing::HasSubstr("Wrong key")) << source;
    }
    EXPECT_EQ(upload(server.setup.settings.pictureUploadKey, 3), "Stored");

    players.clear();
    server.setup.settings.pictureUploadKey = "";
    server.Restart();
    EXPECT_THAT(upload("", 4), testing::HasSubstr("Wrong key"));
    EXPECT_THAT(upload(server.setup.settings.uploadKey, 5), testing::HasSubstr("Wrong key"));
}

// Even the operator's tool cannot fill the disk.
TEST(ThemePictures, AreBoundByAccountBySourceAndInAll)
{
    TestServer server;
    // The three limits grow from 1 to 2 to 3, so the uploads reach them one after another and each
    // refusal can be traced to a single limit by its text.
    server.setup.settings.pictureMegabytesPerAccount = 1;
    server.setup.settings.pictureMegabytesPerSourcePerDay = 2;
    server.setup.settings.pictureMegabytesInAll = 3;
    server.Restart();
    // A little under half a megabyte: 512,000 bytes and six that Jpeg adds. Two such pictures fit
    // into one megabyte, four into two and six into three, while one more is too many each time.
    const std::string picture = Jpeg(std::string(500 * 1024, 'x'));
    const auto upload = [&](TestPlayer& player, const std::string& name) {
        const Form form{{{"file", picture, name + ".jpg", "image/jpg"},
                         {"key", server.setup.settings.pictureUploadKey},
                         {"type", "halloween"},
                         {"folder", player.id}}};
        WebRequest request = form.Post("/_dodu/upload_nft_picture.php");
        request.session = player.backend.Session();
        return player.Web(request).body;
    };
    std::deque<TestPlayer> players;
    // The returned references stay valid because a deque does not move its elements when it grows
    // at the end. One of them is used again after another player has been added.
    const auto from = [&](const char* source) -> TestPlayer& {
        players.emplace_back(server).source = source;
        return players.back();
    };

    TestPlayer& ana = from("198.51.100.7");
    EXPECT_EQ(upload(ana, "1"), "Stored");
    EXPECT_EQ(upload(ana, "2"), "Stored");
    EXPECT_THAT(upload(ana, "3"), testing::HasSubstr("account keeps"));
    // A second account at the same source brings it to four stored pictures. Ana's refused third
    // must not count, or this account's second would already be over the source's limit.
    TestPlayer& bia = from("198.51.100.7");
    EXPECT_EQ(upload(bia, "1"), "Stored");
    EXPECT_EQ(upload(bia, "2"), "Stored");
    EXPECT_THAT(upload(from("198.51.100.7"), "1"), testing::HasSubstr("from this address"));
    TestPlayer& cai = from("203.0.113.9");
    EXPECT_EQ(upload(cai, "1"), "Stored");
    EXPECT_EQ(upload(cai, "2"), "Stored");
    // A new account at a new source, so neither of the smaller limits applies. Six pictures are
    // stored, and the seventh passes the limit for all.
    EXPECT_THAT(upload(from("192.0.2.4"), "1"), testing::HasSubstr("server keeps"));
    EXPECT_EQ(upload(cai, "2"), "Stored") << "a picture that is replaced no longer counts";
}
}
