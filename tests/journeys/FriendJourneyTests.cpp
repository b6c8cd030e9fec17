// Two friends on one server, in real time. Bia plays in this process, and Ana in one of her own.

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "hosting/TestServer.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/ranks/Standings.hpp"
#include "server/social/Badges.hpp"
#include "support/GameTest.hpp"
#include "testing/Process.hpp"
#include "texts/clash.hpp"
#include "texts/match.hpp"

#include <csignal>
#include <set>

namespace Ferrowind::Testing
{
namespace
{
class FriendJourney : public GameTest
{
protected:
    /// Gives Ana a command, and lets both games run a little.
    Json Ana(const std::string& command)
    {
        ana.Send(command);
        const Json answer = ParseJson(ana.Await(""));
        ana.Send("wait 0.3");
        game->Wait(0.3);
        for (const Json& each : {answer, ParseJson(ana.Await(""))})
            EXPECT_THAT(each.at("errors"), testing::IsEmpty());
        return answer;
    }

    void AnaRepeats(const std::string& command, const std::function<bool(const Json&)>& isDone)
    {
        for (int attempt = 0; attempt < 100; ++attempt)
            if (isDone(Ana(command)))
                return;
        throw std::runtime_error(fmt::format("Ana tried \"{}\" in vain: {}", command, DumpJson(Ana("look"))));
    }

    // A button that has only just appeared is still moving, and would slip from under the finger.
    void AnaTaps(const std::string& name)
    {
        AnaRepeats("look", [&](const Json& answer) {
            return std::ranges::any_of(answer.at("targets"),
                                       [&](const Json& target) { return target["name"] == name; });
        });
        AnaRepeats("tap " + name, [](const Json& answer) { return answer.at("ok") == true; });
    }

    void AnaSees(const std::string& text)
    {
        AnaRepeats("look", [&](const Json& answer) { return DumpJson(answer.at("texts")).find(text) != text.npos; });
    }

    void BiaTaps(const std::string& name)
    {
        AnaRepeats("wait 0", [&](const Json&) { return game->Find(name).has_value(); });
        Tap(name);
    }

    void AnaChallengesTheSecondAvatar(const std::string& biaId)
    {
        for (const std::string& target : {"Friend " + biaId, std::string("Challenge"), std::string("NextAvatar")})
            AnaTaps(target);
        AnaSees("Tigresa");
        AnaTaps("Accept");
    }

    std::string BecomeFriends();

    /// Bia's game takes a fighter that Ana's refuses, as a game whose rules allowed more would.
    void GiveBiaAFighterThatOnlyAnaRefuses(const std::string& avatarId)
    {
        RuleAvatarData& rules = *RuleManager::RulesData().avatarRules;
        const int most = rules.avatarMaxAttValue;
        server.As(biaId, [&](Server::Call& call) {
            AvatarData avatar = Server::Avatars::Load(call, avatarId);
            avatar.content.at.st = most + 10;
            Server::Avatars::Save(call, avatar);
        });
        Reload();
        RuleManager::RulesData().avatarRules->avatarMaxAttValue = most + 20;
    }

    /// Neither game shows a result: Ana's goes where `anaIsDone` says, and Bia's says that the fight could not be set
    /// up and goes home. The server holds no fight open for Bia, and her score stands.
    void ExpectNoFightForBia(const std::string& avatarId, const std::function<bool(const Json&)>& anaIsDone)
    {
        const auto score = [&] {
            return server.As(biaId, [&](Server::Call& call) { return Server::Standings::Score(call, avatarId); });
        };
        const int before = score();
        const std::string failure = Texts::match::fail_setup_match_token();
        std::set<std::string> scenes;
        bool anaDone = false;
        AnaRepeats("look", [&](const Json& answer) {
            scenes.insert({answer.at("scene").get<std::string>(), game->SceneName()});
            anaDone = anaDone || anaIsDone(answer);
            return anaDone && game->Shows(failure);
        });
        Inspect("fight-refused-by-the-other-game");
        BiaTaps("Close");
        AnaRepeats("wait 0", [&](const Json&) {
            scenes.insert(game->SceneName());
            return game->SceneName() == "HomeScene" && !game->Shows(failure);
        });
        EXPECT_THAT(scenes, testing::Not(testing::Contains("EndScene")));
        EXPECT_EQ(server.Db().One<int>("SELECT COUNT(*) FROM last_fights WHERE account_id = ? AND is_open", biaId), 0)
            << "a fight was left open, to cost the score of a walk-out";
        EXPECT_EQ(score(), before);
    }

    void TearDown() override
    {
        GameTest::TearDown();
        game.reset();
    }

    TestServer server{Reach::Network};
    std::string biaId;
    std::string anaId;
    Process ana{"dodu-drive", {"--veteran", "--server", server.Url(), "--seed", "2", "--size", "320x180"}};
};

/// Bia's second avatar, whom Ana is about to challenge.
std::string FriendJourney::BecomeFriends()
{
    StartAsVeteran({.server = server.Url()});
    biaId = AuthManager::Instance()->BackendId();
    const std::string tigresa = server.As(biaId, [](Server::Call& call) {
        const std::string current = Server::Avatars::CurrentId(call).value();
        const std::string added = Server::Avatars::Add(call, "a_f_l_3", "Tigresa").characterId;
        Server::Avatars::MakeCurrent(call, current);
        return added;
    });
    Reload();

    AnaTaps("Close");  // The news,
    AnaTaps("Refuse"); // and the proposal to sign in.
    for (const char* target : {"Social", "Invite", "idInput"})
        AnaTaps(target);
    Ana("type " + biaId);
    AnaTaps("Ok");
    BiaTaps("Accept");
    AnaSees("are now friends");
    AnaTaps("Close");
    anaId = Run(PlayerManager::GetPlayerFriends()).value().at(0).backendId;
    return tigresa;
}

TEST_F(FriendJourney, FromAnInvitationToAFightWithAnotherAvatar)
{
    const std::string tigresa = BecomeFriends();
    server.As(anaId,
              [](Server::Call& call) { Server::Badges::Install(call, {Server::Badges::Grant(call, "Badge_Rank_1")}); });

    AnaChallengesTheSecondAvatar(biaId);
    BiaTaps("Refuse");
    AnaTaps("Close");
    AnaTaps("Social");
    AnaChallengesTheSecondAvatar(biaId);
    BiaTaps("Accept");

    AnaTaps("Ready");
    BiaTaps("Ready");
    EXPECT_TRUE(Scene::Current().Root().Find("badgesLobbyUIRemote")->Find("Badge 0")->IsActive());
    AnaRepeats("wait 0", [&](const Json& answer) {
        return answer.at("scene") == "CombatScene" && game->SceneName() == "CombatScene";
    });
    EXPECT_EQ(MatchManager::Instance()->Type(), TypeMatch::PVF);
    EXPECT_EQ(MatchManager::Instance()->LocalEntity()->model.at->characterId, tigresa);
}

// A fighter that a game cannot take keeps the lobby from completing. Each game says so at once, and goes home.
TEST_F(FriendJourney, AFighterThatTheGamesRefuseMeetsNoDefeat)
{
    const std::string tigresa = BecomeFriends();
    server.As(biaId, [&](Server::Call& call) {
        AvatarData avatar = Server::Avatars::Load(call, tigresa);
        avatar.content.at.st = RuleManager::RulesData().avatarRules->avatarMaxAttValue + 10;
        Server::Avatars::Save(call, avatar);
    });
    AnaChallengesTheSecondAvatar(biaId);
    BiaTaps("Accept");

    const std::string failure = Texts::match::fail_setup_match_token();
    std::set<std::string> scenes;
    AnaRepeats("look", [&](const Json& answer) {
        scenes.insert({answer.at("scene").get<std::string>(), game->SceneName()});
        return DumpJson(answer.at("texts")).find(failure) != failure.npos && game->Shows(failure);
    });
    Inspect("challenge-refused-fighter");
    EXPECT_THAT(scenes, testing::Not(testing::Contains("EndScene")));
    EXPECT_FALSE(game->Shows(Texts::clash::lose_token()));
    AnaTaps("Close");
    BiaTaps("Close");
    AnaRepeats("look", [&](const Json& answer) {
        return answer.at("scene") == "HomeScene" && game->SceneName() == "HomeScene";
    });
    EXPECT_EQ(server.Db().One<int>("SELECT COUNT(*) FROM last_fights"), 0) << "a fight was opened on the server";
}

// Where only one game refuses the other's fighter, the other hears why as well, and it is no fight for either.
TEST_F(FriendJourney, AFighterThatOnlyTheOtherGameRefusesMeetsNoDefeat)
{
    const std::string tigresa = BecomeFriends();
    GiveBiaAFighterThatOnlyAnaRefuses(tigresa);
    AnaChallengesTheSecondAvatar(biaId);
    BiaTaps("Accept");
    const std::string failure = Texts::match::fail_setup_match_token();
    ExpectNoFightForBia(tigresa,
                        [&](const Json& answer) { return DumpJson(answer.at("texts")).find(failure) != failure.npos; });
    AnaTaps("Close");
    AnaRepeats("look", [](const Json& answer) { return answer.at("scene") == "HomeScene"; });
}

TEST_F(FriendJourney, ARankedSearchThatOnlyOneGameCanTakeMeetsNoDefeat)
{
    BecomeFriends();
    const std::string current =
        server.As(biaId, [](Server::Call& call) { return Server::Avatars::CurrentId(call).value(); });
    GiveBiaAFighterThatOnlyAnaRefuses(current);
    AnaTaps("Back");
    AnaTaps("FightOnline");
    BiaTaps("FightOnline");
    // To Ana's game, an opponent that it cannot take is as good as none: the computer steps in.
    ExpectNoFightForBia(current, [](const Json& answer) { return answer.at("scene") == "CombatScene"; });
}

// A friend whose game dies in the lobby, before both are ready, has not begun the fight: it is no win for the other.
TEST_F(FriendJourney, AFriendWhoseGameDiesInTheLobbyLeavesNoVictory)
{
    BecomeFriends();
    for (const std::string& target : {"Friend " + biaId, std::string("Challenge"), std::string("Accept")})
        AnaTaps(target);
    BiaTaps("Accept");
    AnaRepeats("wait 0", [&](const Json&) { return game->Find("Ready").has_value(); });
    ana.Signal(SIGKILL);
    std::set<std::string> scenes;
    Await("the notice", [&] {
        scenes.insert(game->SceneName());
        return game->Shows(Texts::clash::windisconnect_token());
    });
    Tap("Close");
    AwaitHome();
    EXPECT_THAT(scenes, testing::Not(testing::Contains("EndScene")));
    EXPECT_EQ(server.Db().One<int>("SELECT COUNT(*) FROM last_fights WHERE account_id = ? AND is_open", biaId), 0);
}

// A fight that the server would not open for one side is no fight for the other either, rather than a lost line.
TEST_F(FriendJourney, AFightThatOneSideCannotOpenIsNoFightForTheOther)
{
    BecomeFriends();
    const auto anaScore = [&] {
        return server.As(anaId, [](Server::Call& call) {
            return Server::Standings::Score(call, Server::Avatars::CurrentId(call).value());
        });
    };
    const int before = anaScore();
    game->Fault("setLastCombat", FaultyTransport::Fault::Refuse, 10);
    AnaTaps("Back");
    AnaTaps("FightOnline");
    BiaTaps("FightOnline");
    AnaRepeats("wait 0", [&](const Json&) { return game->Shows(Texts::match::fail_setup_match_token()); });
    BiaTaps("Cancel");

    std::set<std::string> scenes;
    const std::string failure = Texts::match::fail_setup_match_token();
    AnaRepeats("look", [&](const Json& answer) {
        scenes.insert({answer.at("scene").get<std::string>(), game->SceneName()});
        return DumpJson(answer.at("texts")).find(failure) != failure.npos && game->SceneName() == "HomeScene";
    });
    AnaTaps("Close");
    AnaRepeats("look", [&](const Json& answer) {
        scenes.insert(answer.at("scene").get<std::string>());
        return answer.at("scene") == "HomeScene" && DumpJson(answer.at("texts")).find(failure) == failure.npos;
    });
    EXPECT_THAT(scenes, testing::Not(testing::Contains("EndScene")));
    EXPECT_EQ(server.Db().One<int>("SELECT COUNT(*) FROM last_fights WHERE is_open"), 0);
    EXPECT_EQ(anaScore(), before);
}
}
}
