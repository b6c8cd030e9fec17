/*
 * Arena scenery that shows or points at what others hand to it. The container takes its two
 * avatars through setters and works out their midpoint on each update, the clock copies the texts
 * of the round event, and the scoreboard writes the totals it is given. The names alone are
 * fetched from here, by a routine that waits until the match has both avatars.
 */
#include "game/combat/arena/GymProps.hpp"

#include "game/avatar/AvatarUtil.hpp"
#include "game/core/EventUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/entities/MatchManagerEntity.hpp"

namespace Ferrowind
{
namespace
{
AvatarPtr Fighter(bool local)
{
    const Ref<MatchManager> match = MatchManager::Instance();
    return match && match->Entity(local) ? match->Entity(local)->model.at : nullptr;
}
}

DODU_COMPONENT(GymWayPointHelper);
DODU_COMPONENT(GymAvatarContainerHelper);
DODU_COMPONENT(CombatGymChronometerHelper);
DODU_COMPONENT(CombatGymScoreboardHelper);

void GymWayPointHelper::Describe(Fields& fields)
{
    DODU_BIND_OPTIONAL(fields, meshRenderer);
    DODU_SETTINGS(fields, showMesh);
}

void GymWayPointHelper::OnCreate()
{
    if (meshRenderer)
        meshRenderer->SetEnabled(showMesh);
}

void GymWayPointHelper::ShowMesh()
{
    // The flag is set as well, so that an OnCreate that comes later does not hide the marker
    // again.
    showMesh = true;
    if (meshRenderer)
        meshRenderer->SetEnabled(true);
}

int GymWayPointHelper::Id() const
{
    const std::string& name = GetObject().Name();
    const std::size_t open = name.find('(');
    if (open == std::string::npos)
        throw std::runtime_error(fmt::format("The way point \"{}\" has no id", name));
    int id = 0;
    // In "Camera (3)" the brackets are at 7 and 9, so one character from 8 on is parsed, which
    // gives 3.
    ParseValue(name.substr(open + 1, name.rfind(')') - open - 1), id);
    return id;
}

// It lies beside the container, which scenes empty when they change characters.
void GymAvatarContainerHelper::OnCreate()
{
    avatarsTarget = GetObject().Parent()->Find("AvatarsTarget");
}

void GymAvatarContainerHelper::OnUpdate()
{
    // Until both setters have been called, the target stays where the scene put it.
    if (!localAvatar || !remoteAvatar)
        return;
    avatarsTarget->SetPosition((localAvatar->Root()->Position() + remoteAvatar->Root()->Position()) / 2.f);
}

void CombatGymChronometerHelper::Describe(Fields& fields)
{
    DODU_BIND(fields, timeText, roundText);
}

void CombatGymChronometerHelper::OnCreate()
{
    // Zeros stand on the wall until the first round event, which goes through the same method.
    OnRoundTime("00:00", "0");
    EventUtil::Combat::OnRoundTime.Subscribe(this, &CombatGymChronometerHelper::OnRoundTime);
}

void CombatGymChronometerHelper::OnRoundTime(std::string timeTotal, std::string round)
{
    timeText->SetText(std::move(timeTotal));
    roundText->SetText(std::move(round));
}

void CombatGymScoreboardHelper::Describe(Fields& fields)
{
    DODU_BIND(fields, playerName, opponentName, playerScore, opponentScore, playerAdv, opponentAdv, playerPen,
              opponentPen);
}

void CombatGymScoreboardHelper::OnCreate()
{
    for (const Ref<Text3D>& figure : {playerScore, opponentScore, playerAdv, opponentAdv, playerPen, opponentPen})
        Show(figure, 0);
}

void CombatGymScoreboardHelper::OnStart()
{
    StartRoutine(ShowNamesCR());
}

Routine CombatGymScoreboardHelper::ShowNamesCR()
{
    // Both avatars are dereferenced below without another check, so the wait must cover the two of
    // them.
    co_await Until([] { return Fighter(true) && Fighter(false); });
    playerName->SetText(Literal(AvatarUtil::AvatarName(*Fighter(true))));
    opponentName->SetText(Literal(AvatarUtil::AvatarName(*Fighter(false))));
}
}
