/*
 * Loads the two fighters and plays their clips in step with the camera and the coach's voice.
 * LoadAvatar has to succeed for both sides first, because the other methods dereference the
 * helpers it stores. Clips take two steps, for idles and card moves alike: they are prepared on
 * both fighters, then started on both. PlayMove returns futures for the start and the end of a
 * move, so that its callers can time sound and camera by them. The replay only does the second
 * step and so relies on what PrepareWinningMove prepared before.
 */
#include "game/combat/view/CombatFightersView.hpp"

#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/combat/Fight.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/combat/view/CombatCamera.hpp"
#include "game/combat/view/CombatVoices.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/player/widgets/PlayerProfileClashUI.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind
{
using namespace Fight;

namespace
{
constexpr int shuffleSeeds = 100;
constexpr float noFatigue = -1;
}

Task<bool> CombatFightersView::LoadAvatar(bool local)
{
    const AvatarPtr avatar = Side(local).model.at;
    const auto container = GymManager::Instance()->AvatarContainer();
    const auto fighter = co_await ContentUtil::LoadCharacterLPModel(avatar, container->GetObject());
    // On failure the stored helper, the container and the plate all stay as they were.
    if (!fighter)
        co_return false;

    (local ? avatarLocalHelper : avatarRemoteHelper) = fighter;
    fighter->Setup(local, avatar);
    fighter->StandInCorner(local);
    if (local)
        container->SetLocalAvatar(fighter);
    else
        container->SetRemoteAvatar(fighter);

    const auto plate = local ? Model().playerProfileClashLocalUI : Model().playerProfileClashRemoteUI;
    plate->SetProperties(AvatarUtil::AvatarName(*avatar), std::to_string(avatar->content.lv), fighter->Picture(),
                         noFatigue);
    co_return true;
}

void CombatFightersView::PrepareIdles(std::string_view situation, Position localPosition, Position remotePosition)
{
    // One seed is drawn for both fighters, so whatever their helpers choose by it can match. A
    // draw for each would lose that.
    const int seed = Rng().Range(0, shuffleSeeds);
    avatarLocalHelper->PrepareIDLE(situation, localPosition, seed);
    avatarRemoteHelper->PrepareIDLE(situation, remotePosition, seed);
}

void CombatFightersView::PlayAvatarsPreAnimation(Action loopCallback)
{
    PrepareIdles("Pre", Side(true).model.ps, Side(false).model.ps);
    avatarLocalHelper->PlayIDLE();
    // The callback goes to one fighter only; given to both, it would run twice.
    avatarRemoteHelper->PlayIDLE({}, std::move(loopCallback));
}

Routine CombatFightersView::PlayAvatarsGreatingAnimation()
{
    PrepareIdles("Greating", Side(true).model.ps, Side(false).model.ps);
    // Indexed by the side's flag: 0 is the remote fighter, 1 the local one. Both clips start
    // before the first wait, so they run side by side and the routine lasts as long as the longer
    // one.
    std::array<Future<>, 2> greeted;
    for (const bool local : bothSides)
        Fighter(local)->PlayIDLE(greeted[local].Resolver());
    for (Future<>& one : greeted)
        co_await one;
}

void CombatFightersView::PlayAvatarsIDLEAnimation()
{
    // The local side's result stands for both: once it is there, the remote side's position is
    // read as well. Without it there is no situation to take over, hence the standing default.
    if (Side(true).clashResult)
        Idle(Result(true).sn, Result(true).ps, Result(false).ps, {});
    else
        Idle(Situation::Standing, Position::All, Position::All, {});
}

void CombatFightersView::PlayAvatarsIDLEAnimation(Situation situation, Position position, Action loopCallback)
{
    Idle(situation, position, Opposite(position), std::move(loopCallback));
}

void CombatFightersView::Idle(Situation situation, Position localPosition, Position remotePosition, Action loopCallback)
{
    // Nothing is started here and `loopCallback` is dropped without a call, so a caller must not
    // count on it after Fim.
    if (situation == Situation::Fim)
        return;
    PrepareIdles(EnumName(situation), localPosition, remotePosition);
    avatarLocalHelper->PlayIDLE();
    avatarRemoteHelper->PlayIDLE({}, std::move(loopCallback));
    // The camera is chosen by the local fighter's position and swings on its own; the idles don't
    // wait for it.
    StartRoutine(CombatCamera::SwingTo(MatchUtil::Constants::IDLE_CAMERAS(situation, localPosition)));
}

Routine CombatFightersView::StopIdles()
{
    std::array<Future<>, 2> stopped;
    for (const bool local : bothSides)
        Fighter(local)->StopIDLE(stopped[local].Resolver());
    for (Future<>& one : stopped)
        co_await one;
}

bool CombatFightersView::PrepareWinningMove()
{
    const std::optional<bool> winner = ClashWinner();
    if (!winner)
        return false;
    bool prepared = true;
    for (const bool local : bothSides)
    {
        const MatchManagerModel& result = Result(local);
        // Both fighters get the winner's card, but each its own situation, position and outcome,
        // so one performs the move and the other undergoes it. The callback writes to a local
        // variable that is read right after the loop, so it has to run before PrepareCard returns.
        // One missing clip is enough to make the result false.
        Fighter(local)->PrepareCard(Side(*winner).card->itemId, EnumName(result.sn), result.ps, result.wn,
                                    [&](bool hasClip) { prepared = prepared && hasClip; });
    }
    return prepared;
}

CombatFightersView::Move CombatFightersView::PlayMove(bool asReplay)
{
    Move move;
    for (const bool local : bothSides)
        Fighter(local)->PlayCard(move.started[local].Resolver(), move.ended[local].Resolver(), false, asReplay,
                                 asReplay);
    return move;
}

Routine CombatFightersView::PlayAvatarsCardAnimation()
{
    if (!PrepareWinningMove())
        co_return;
    const bool playerWon = Result(true).wn;
    // A copy, so the values stay the same across the waits below.
    const CardAttributeData card = *Side(playerWon).card->content.at;
    // `cw` counts when the local side won and `cl` when it lost. With cw = 3 and cl = 0, a win
    // swings the camera to way point 3 if there is one, while a loss goes straight to the move
    // without stopping the idles first.
    if (const int wayPoint = playerWon ? card.cw : card.cl; wayPoint > 0 && CombatCamera::HasWayPoint(wayPoint))
    {
        co_await StopIdles();
        co_await CombatCamera::SwingToFighters(wayPoint);
    }

    Move move = PlayMove(false);
    // Voice and effect must not come before the move is visible, so both starts are awaited; their
    // lengths aren't needed here.
    for (Future<float>& start : move.started)
        co_await start;
    View().Voices().ClashVoice(true);
    if (card.tp == CardType::Sweep || card.tp == CardType::Fall)
        PlayEffect(Sound::HeySweepFall);
    for (Future<>& end : move.ended)
        co_await end;
    View().Voices().ClashVoice(false);
}

Routine CombatFightersView::PlayFinalizeReplayAnimation()
{
    Move move = PlayMove(true);
    float longest = 0;
    // Each start yields its clip's length, and the longer one counts. Lengths of 2.5 and 3 give an
    // orbit of 6, twice the clip because the replay runs at half speed.
    for (Future<float>& start : move.started)
        longest = std::max(longest, co_await start);
    co_await CombatCamera::Orbit(2 * longest);
    for (Future<>& end : move.ended)
        co_await end;
    co_await Seconds(MatchUtil::Constants::WAIT_TIME_AFTER_REPLAY);
}
}
