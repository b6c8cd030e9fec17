/*
 * Sets up both sides of a fight against the computer or of a lesson, and delivers their messages
 * locally. The local side must be started first, since the computer's level is chosen from the
 * player's avatar. Starting the remote side also adds the MatchManagerAI that answers for it.
 * Messages go straight into the client's store, where Sync picks them up, so both kinds of fight
 * share the path of the phases.
 */
#include "game/match/entities/MatchManagerOfflineEntity.hpp"

#include "fight/opponent/LessonScript.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/clients/MatchManagerClient.hpp"
#include "game/match/opponent/MatchManagerAI.hpp"
#include "game/match/opponent/NameUtil.hpp"
#include "records/rules/Sides.hpp"
#include "texts/tutorial.hpp"

namespace Ferrowind
{
namespace
{
constexpr const char* lessonPlayerId = "USER-LOCAL";
constexpr int rankSpread = 100;

bool IsLesson()
{
    return MatchManager::Instance()->Type() == TypeMatch::PVT;
}

ComputerOpponent OpponentOf(int minLv, int maxLv, int playerLevel)
{
    // True until both sparring tutorials are done: with Sparring finished and Sparring2 still
    // open, the next PVE opponent is again a sparring partner.
    const bool isFirstSparring =
        !LocalPlayer::HasFinished(Tutorial::Sparring) || !LocalPlayer::HasFinished(Tutorial::Sparring2);
    return {.playerLevel = playerLevel,
            .minLevel = minLv,
            .maxLevel = maxLv,
            .sparringPartner = MatchManager::Instance()->Type() == TypeMatch::PVE && isFirstSparring};
}
}

void MatchManagerOfflineEntity::StartLocalEntity()
{
    if (IsLesson())
    {
        EnterLesson(true);
        return;
    }
    const AvatarPtr avatar = LocalPlayer::Avatar();
    if (!avatar)
    {
        // The lesson branch has returned by now, since a lesson makes its own fighter from the
        // script.
        throw std::logic_error("only a lesson can be fought without an avatar");
    }
    EnterPlayer(*avatar);
    // EnterPlayer replaces the whole model, so the phase has to be set after it.
    model.st = StateMatch::Lobby;
}

void MatchManagerOfflineEntity::StartRemoteEntity(int minLv, int maxLv)
{
    if (IsLesson())
    {
        EnterLesson(false);
    }
    else
    {
        // Kept in a member so that PutUpComputer can later put up a fighter for the same request
        // without knowing the levels.
        opponent = OpponentOf(minLv, maxLv, Other().model.at->content.lv);
        EnterComputer();
    }
    // On creation this component hooks itself to the local entity's OnSync, so that entity must
    // exist by now.
    GetObject().AddComponent<MatchManagerAI>();
}

void MatchManagerOfflineEntity::PutUpComputer()
{
    if (!IsLesson())
    {
        EnterComputer();
    }
}

void MatchManagerOfflineEntity::Deliver(const MatchManagerSyncModel& message)
{
    client.Add(message);
}

void MatchManagerOfflineEntity::EnterLesson(bool local)
{
    const LocalPlayer::LessonSetting setting = LocalPlayer::Lesson();
    Random random = MatchManager::Instance()->Dice().Lesson(local);
    LessonScript script(MatchUtil::Tables(), random, MatchManager::Instance()->GetTutorial());
    const TextToken name =
        local ? Texts::tutorial::your_user_tutorial_token : Texts::tutorial::adversary_user_tutorial_token;
    // A lesson starts at ReadyToPlay, with no lobby before it. The position setting is the
    // player's, and the computer takes the opposite one.
    model = {.userId = local ? lessonPlayerId : MatchUtil::Constants::computerId,
             .nickName = name(),
             .isLocal = local,
             .ct = MatchUtil::Country(local),
             .st = StateMatch::ReadyToPlay,
             .sn = setting.situation,
             .ps = local ? setting.position : Opposite(setting.position)};
    SetAvatar(script.Avatar(local, setting.body));
    // The avatar exists in the model only after SetAvatar, and the deck below is built from it, so
    // these three steps keep their order.
    model.at->characterName = model.nickName;
    cards = script.Deck(local, *model.at);
}

void MatchManagerOfflineEntity::EnterComputer()
{
    // Whom the computer puts up follows from the fight's dice, as the server puts up the same; only the name and the
    // looks of the lobby are left to chance.
    FightCorner corner = MakeComputerCorner(MatchUtil::Tables(), MatchManager::Instance()->Dice(), opponent);
    // A reference into corner, so corner has to live until the end of the method. Moving the deck
    // out of it below leaves the avatar alone.
    const AvatarPtr& avatar = corner.avatar;
    avatar->characterName = opponent.sparringPartner ? Texts::tutorial::adversary_user_tutorial_token()
                                                     : NameUtil::GetRandomAvatarName(avatar->content.gd);
    // The computer's score is drawn near the player's, but not below zero. For a score of 40 the
    // range starts at -60 and ends at 140, and a draw of -25 becomes 0.
    const int score = LocalPlayer::SeasonScore();
    model = {.userId = MatchUtil::Constants::computerId,
             .nickName = NameUtil::GetRandomDisplayName(avatar->content.gd),
             .rp = std::max(Rng().Range(score - rankSpread, score + rankSpread), 0),
             .ct = MatchUtil::Country(false),
             .st = StateMatch::Lobby,
             .sn = Situation::Standing};
    SetAvatar(avatar);
    cards = std::move(corner.deck);
}
}
