// The game against a peer that the test speaks for, through the real relay.

#include "MatchTest.hpp"
#include "game/backend/VersionUtil.hpp"
#include "game/core/EventUtil.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "records/rules/CardRules.hpp"
#include "server/EmbeddedTransport.hpp"
#include "texts/clash.hpp"
#include "texts/common.hpp"
#include "texts/match.hpp"

#include <set>

namespace Ferrowind::Testing
{
namespace
{
// Puts a second client beside the game, on the same embedded server but with an account of its
// own. The peer does nothing by itself: it joins when a test connects it and speaks when a test
// calls Say or Raise. Its traffic is moved along by the game's frames, so it only gets on while
// the test waits.
class OnlineFight : public MatchTest
{
protected:
    void SetUp() override
    {
        // Has to come first, because the server, the engine and the settings used below belong to
        // the started game.
        MatchTest::SetUp();
        transport = std::make_unique<Server::EmbeddedTransport>(game->EmbeddedServer());
        peer = std::make_unique<RelayClient>(*transport);
        game->GetEngine().frameBegins.Subscribe(&polling, [this] {
            peer->Update(Time::RealDelta());
            transport->Poll();
        });

        const ClientSettings& settings = game->GetServices().Settings();
        // The session is still empty for this call, which creates the account; the calls after it
        // are made in that account's name.
        const Json account =
            Call("SignInWithCustomId",
                 {{"TitleId", settings.titleId}, {"CustomId", std::string(32, 'b')}, {"CreateAccount", true}});
        session = account.at("Session");
        // The relay shows a player by the account's own name.
        Call("firstChangePlayerDisplayName", {{"DisplayName", "Bia"}});
        Call("addFreeAvatar", {{"itemId", "a_f_l_2"}, {"name", "Bruna"}});
        const MatchTables tables = MatchUtil::Tables();
        // The version is computed from the game's own tables, so the peer joins with the value
        // that belongs to the same cards, rules, avatars and products.
        join = {.appId = settings.Environment().relayAppId,
                .appVersion = VersionUtil::Version(tables.rules, tables.cards, tables.avatars, tables.products),
                .region = "sa",
                .nickName = "Bia",
                .filter = Relay::LevelFilter(1)};
        join.credentials = {account.at("BackendId"), Call("GetRelayToken", {{"AppId", join.appId}}).at("Token")};
        // The peer's properties carry the player's own account id, so a game that believed them
        // would take the opponent for the player. The test of forged events expects the name from
        // the credentials to count instead.
        join.properties.UserId = LocalPlayer::AccountId();
    }

    // Makes a backend call and returns its result at once. The reply is written into a local
    // variable while the transport is polled, so the poll has to come before the return.
    Json Call(std::string name, Json arguments)
    {
        BackendClient backend(*transport);
        backend.SetSession(session);
        Json result;
        backend.Call({std::move(name), std::move(arguments)},
                     [&](const BackendReply& reply) { result = reply.result; });
        transport->Poll();
        return result;
    }

    // Sends a match event as the peer. A user id already in the data is kept, which lets a test
    // speak in the player's name; otherwise the peer's own is filled in.
    void Say(StateMatch state, MatchManagerModel data = {})
    {
        data.userId = data.userId.empty() ? join.credentials.username : data.userId;
        peer->Raise(static_cast<int>(state), DumpJson(data), {.reliable = true});
    }

    /// Starts a search, which the peer answers.
    Ref<FightBot> Search()
    {
        // The game searches first and the peer joins half a second later, so it is the peer who
        // finds the waiting player.
        Match().PVPMatch(*LocalPlayer::Avatar(), 1, 5);
        const Ref<FightBot> bot = FightBot::Start(1);
        game->Wait(0.5);
        peer->Connect(join);
        Await("the peer", [] { return bool(Match().RemoteEntity()); });
        return bot;
    }

    /// Goes on until the peer's first hand is due.
    Ref<FightBot> Meet()
    {
        const Ref<FightBot> bot = Search();
        // The peer reports the lobby and then that it is ready, but sends no hand. The game
        // therefore stays at StartGame until a test sends one or ends the fight.
        Say(StateMatch::Lobby, {.at = LocalPlayer::Avatar()});
        Say(StateMatch::ReadyToPlay, {.at = LocalPlayer::Avatar()});
        Await("the first hand", [] { return Own().st == StateMatch::StartGame; });
        return bot;
    }

    /// Through the lobby, as the player goes: the opponent's game comes and says that it is in the lobby too.
    void MeetInTheLobby()
    {
        Tap("FightOnline");
        game->Wait(0.5);
        peer->Connect(join);
        Await("the peer", [] { return bool(Match().RemoteEntity()); });
        // The peer never says that it is ready, so the server may open the fight although it does
        // not begin.
        Say(StateMatch::Lobby, {.at = LocalPlayer::Avatar()});
    }

    // Asks the server's database directly and counts the open fights of all accounts, not just the
    // player's.
    std::optional<int> OpenFights() const
    {
        return game->EmbeddedServer()->Shared().db.One<int>("SELECT COUNT(*) FROM last_fights WHERE is_open");
    }

    // The fight must go on as a ranked one although it is no longer online.
    void ExpectComputerToStandIn(const Ref<FightBot>& bot)
    {
        Await("the first round", [&] { return bot->HasStopped(); });
        EXPECT_FALSE(Match().IsOnline());
        EXPECT_EQ(Match().Type(), TypeMatch::PVP);
        // Long enough for anything left over from the search or the lost peer to arrive. The bot
        // has stopped, so the state can only change through such a notice.
        game->Wait(30);
        EXPECT_EQ(Own().st, StateMatch::StartGame) << "a late notice ended the computer's fight";
    }

    // Members are destroyed from the last to the first. The subscription goes before the peer and
    // the transport that its callback uses, and the peer goes before the transport it was built
    // on.
    std::unique_ptr<Transport> transport;
    std::unique_ptr<RelayClient> peer;
    Tracked polling;
    std::string session;
    Relay::Join join;
};

TEST_F(OnlineFight, TheComputerStandsInWhenNobodyComes)
{
    Match().PVPMatch(*LocalPlayer::Avatar(), 1, 5);
    const Ref<FightBot> bot = FightBot::Start(1);
    // After 19 seconds without a peer the search must still be on, so the computer may not step in
    // earlier than that.
    game->Wait(19);
    EXPECT_TRUE(Match().IsOnline());
    ExpectComputerToStandIn(bot);
}

TEST_F(OnlineFight, TheComputerStandsInForAPeerWhoLeavesUnseen)
{
    const Ref<FightBot> bot = Search();
    // The peer has been seen in the room but has sent no event, so it goes before the lobby has
    // begun for it.
    game->Wait(0.5);
    peer->Disconnect();
    ExpectComputerToStandIn(bot);
}

TEST_F(OnlineFight, TheComputerStandsInWhenTheRelayTurnsThePlayerAway)
{
    // Clears the relay token in every session, the game's included, before the search starts. No
    // peer is connected in this test either.
    game->EmbeddedServer()->Shared().db.Run("UPDATE sessions SET relay_token = NULL");
    Match().PVPMatch(*LocalPlayer::Avatar(), 1, 5);
    ExpectComputerToStandIn(FightBot::Start(1));
}

TEST_F(OnlineFight, ForgedAndMalformedEventsAreDroppedAndRealOnesArrive)
{
    const Ref<FightBot> bot = Meet();
    EXPECT_EQ(Match().RemoteEntity()->model.userId, join.credentials.username);
    EXPECT_EQ(Match().RemoteEntity()->model.nickName, "Bia");
    EXPECT_FALSE(Own().nickName.empty());
    std::vector<std::string> emotes;
    EventUtil::Emote::OnRemotePlay.Subscribe(
        &polling, [&](const Values& values) { emotes.push_back(*values[0].As<std::string>()); });

    // None of these may move the fight: two events in the player's own name, a surrender without
    // its flag, a bare disconnection and a start with an empty avatar and no hand.
    Say(StateMatch::EndSurrender, {.userId = LocalPlayer::AccountId(), .sd = true});
    Say(StateMatch::EndFinalized, {.userId = LocalPlayer::AccountId(), .fz = true});
    Say(StateMatch::EndSurrender, {.sd = false});
    Say(StateMatch::EndDisconnection);
    Say(StateMatch::StartGame, {.at = std::make_shared<AvatarData>()});
    // Broken JSON, an array for a state event, a negative code and an emote event with a wrong
    // list come first. Only the last pair is well formed, so exactly one emote may arrive.
    for (const auto& [code, content] :
         {std::pair(4, "{"), {4, "[]"}, {-7, "{}"}, {100, "[1]"}, {100, R"(["emoss", true])"}})
    {
        peer->Raise(code, content, {});
    }
    game->Wait(1);
    EXPECT_EQ(Own().st, StateMatch::StartGame);
    EXPECT_EQ(Match().RemoteState(), StateMatch::ReadyToPlay);
    EXPECT_THAT(emotes, testing::ElementsAre("emoss"));

    // The same kind of event, now with its flag and the peer's own id, must get through. This
    // shows that the others were dropped for their content and not because the line was dead.
    Say(StateMatch::EndSurrender, {.sd = true});
    AwaitDone(bot);
    EXPECT_EQ(Own().rs, ResolutionMatch::Win);
}

TEST_F(OnlineFight, AHandThatCannotBePlayedLosesTheFight)
{
    // Each function spoils one card: an unknown id, an emptied list, and another id that must be
    // refused in this hand. The plus signs turn the lambdas into plain function pointers, without
    // which the list would have no common type.
    for (void (*spoil)(CardData&) :
         {+[](CardData& card) { card.itemId = "999_T0"; }, +[](CardData& card) { card.content.rs.clear(); },
          +[](CardData& card) { card.itemId = "145_T0"; }})
    {
        const Ref<FightBot> bot = Meet();
        // The player's own hand is cloned and one card in the copy spoiled, so the rest of the
        // hand is in order and the player's cards stay as they are.
        const CardList hand = CardUtil::Clone(Own().cs);
        spoil(*hand.back());
        Say(StateMatch::StartGame, {.at = LocalPlayer::Avatar(), .cs = hand});
        AwaitDone(bot);
        EXPECT_EQ(Match().State(), StateMatch::EndDisconnection);
        EXPECT_EQ(Own().rs, ResolutionMatch::Win);
    }
}

// A peer that calls the fight off in the lobby, after the server has opened the fight, leaves nothing open that a
// walk-out would cost, and the player is told that the fight could not be set up.
TEST_F(OnlineFight, APeerThatCallsTheFightOffInTheLobbyLeavesNoFightOpen)
{
    MeetInTheLobby();
    // Without this wait, the count of zero at the end could simply mean that no fight had been
    // opened yet.
    Await("the fight to open", [&] { return OpenFights() == 1; });
    peer->Raise(static_cast<int>(MatchUtil::Constants::OtherEvents::Refusal), DumpJson(Json("a reason")),
                {.reliable = true});
    AwaitText(Texts::match::fail_setup_match_token());
    EXPECT_NE(game->SceneName(), "EndScene");
    Tap("Close");
    AwaitHome();
    EXPECT_EQ(OpenFights(), 0);
}

// A line lost in the lobby, on either side, ends a fight that never began: the server counts nothing for it, so the
// game shows no result either, and says whose line it was.
TEST_F(OnlineFight, ALineLostInTheLobbyEndsNoFight)
{
    const std::vector<std::pair<std::function<void()>, std::string>> losses = {
        {[&] { peer->Disconnect(); }, Texts::clash::windisconnect_token()},
        {[&] {
             game->Send({.type = WindowEvent::Type::Minimized});
             // One second beyond the time that the rules allow, so the pause counts as a lost
             // line.
             game->Wait(RuleManager::RulesData().gameRules->timeDisconnection + 1);
             game->Send({.type = WindowEvent::Type::Restored});
         },
         Texts::clash::losedisconnect_token()},
    };
    for (const auto& [lose, told] : losses)
    {
        join.credentials.token = Call("GetRelayToken", {{"AppId", join.appId}}).at("Token");
        MeetInTheLobby();
        ASSERT_TRUE(Match().IsOnline());
        Await("the fight to open", [&] { return OpenFights() == 1; });
        lose();
        std::set<std::string> scenes;
        // The scene is noted at each check, not just at the end, so a result scene that came and
        // went before the notice is caught as well.
        Await("the notice", [&] {
            scenes.insert(game->SceneName());
            return game->Shows(told);
        });
        Tap("Close");
        AwaitHome();
        EXPECT_THAT(scenes, testing::Not(testing::Contains("EndScene"))) << told;
        EXPECT_EQ(OpenFights(), 0) << told;
        EXPECT_EQ(Own().rs, ResolutionMatch::None) << told;
        Match().ResetState(); // so that the next search does not take this fight's entities for the peer
    }
}

TEST_F(OnlineFight, MissingPingsShowAndLosingTheLineLoses)
{
    const Ref<FightBot> bot = Meet();
    // The peer sends no pings by itself. After 6 seconds the line must show as low and after 11 as
    // very low, until a single ping below brings it back to normal.
    game->Wait(6);
    EXPECT_EQ(Match().RemoteConnection(), Connection::Low);
    game->Wait(5);
    EXPECT_EQ(Match().RemoteConnection(), Connection::VeryLow);
    peer->Raise(101, join.credentials.username, {});
    game->Wait(0.1);
    EXPECT_EQ(Match().RemoteConnection(), Connection::Normal);
    EXPECT_EQ(Match().LocalConnection(), Connection::Normal);

    // This goes out through the game's own relay client, not the peer's. The oversized event costs
    // the player the line, so this time the loss falls on the player.
    game->GetServices().GetRelay().Raise(100, std::string(100'000, 'x'), {});
    AwaitDone(bot);
    EXPECT_TRUE(Own().dc);
    EXPECT_EQ(Own().rs, ResolutionMatch::Lose);
}

// An opponent who never gets ready never began the fight, which the server counts for nobody: the player is told that
// the answer took too long, and goes home with nothing won or lost and nothing left open.
TEST_F(OnlineFight, APeerWhoNeverGetsReadyMeetsNoFight)
{
    MeetInTheLobby();
    AwaitText(Texts::common::session_time());
    EXPECT_NE(game->SceneName(), "EndScene");
    Tap("Close");
    AwaitHome();
    EXPECT_EQ(OpenFights(), 0);
    EXPECT_EQ(Own().rs, ResolutionMatch::None);
    EXPECT_EQ(Match().RefusedFighter(), false);
}

TEST_F(OnlineFight, OnlyALongPauseLoses)
{
    Meet();
    // Both pauses fall into the same fight, so the short one has to come first: 10 seconds leave
    // it running, 16 end it.
    for (const auto [seconds, state] : {std::pair(10, StateMatch::StartGame), {16, StateMatch::EndDisconnection}})
    {
        game->Send({.type = WindowEvent::Type::Minimized});
        game->Wait(seconds);
        game->Send({.type = WindowEvent::Type::Restored});
        EXPECT_EQ(Own().st, state);
    }
    EXPECT_EQ(Own().rs, ResolutionMatch::Lose);
}
}
}
