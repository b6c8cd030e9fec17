/*
 * Looks up way points by id in the arena and hands the camera moves to `GymManager`. A move that
 * can be awaited passes it the resolver of a `Future` and suspends until that is resolved.
 */
#include "game/combat/view/CombatCamera.hpp"

#include "game/combat/arena/GymManager.hpp"

namespace Ferrowind::CombatCamera
{
namespace
{
constexpr float swingSeconds = 1;

GymManager& Gym()
{
    return *GymManager::Instance();
}

// An id without a way point gives null, which makes `Swing` end at once.
Ref<Object> PlaceOf(int id)
{
    const Ref<GymWayPointHelper> wayPoint = Gym().FindWayPoint(id);
    return wayPoint ? Ref<Object>(wayPoint->GetObject()) : nullptr;
}

// Both references are held by value, so they last as long as the suspended routine.
Routine Swing(Ref<GymWayPointHelper> wayPoint, Ref<Object> target)
{
    if (!wayPoint || !target)
        co_return;
    Future<> arrived;
    Gym().SetCameraWayPoint(Camera::Main(), wayPoint, target, false, false, swingSeconds, arrived.Resolver());
    co_await arrived;
}
}

void CutTo(MatchUtil::Constants::CameraView view)
{
    // Both ends are checked first, so a view with one of them missing leaves the camera as it is.
    if (HasWayPoint(view.camera) && HasWayPoint(view.target))
        Gym().SetCamera(Camera::Main(), Gym().FindWayPoint(view.camera), PlaceOf(view.target));
}

Routine SwingTo(MatchUtil::Constants::CameraView view)
{
    return Swing(Gym().FindWayPoint(view.camera), PlaceOf(view.target));
}

bool HasWayPoint(int id)
{
    return bool(Gym().FindWayPoint(id));
}

Routine SwingToFighters(int wayPoint)
{
    return Swing(Gym().FindWayPoint(wayPoint), Gym().AvatarContainer()->AvatarsTarget());
}

Routine Orbit(float seconds)
{
    Future<> turned;
    Gym().Play360(Camera::Main(), Gym().AvatarContainer()->AvatarsTarget(), seconds, turned.Resolver());
    co_await turned;
}
}
