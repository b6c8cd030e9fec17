#include "game/combat/arena/GymManager.hpp"

#include "game/core/content/ContentUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "records/EventData.hpp"

namespace Ferrowind
{
namespace
{
Vec3 NormalOrZero(Vec3 vector)
{
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec3(0);
}

/// The point that a curved move bends towards: as far to the side of its middle as the move is long.
Vec3 ControlPoint(Vec3 start, Vec3 end, Vec3 target)
{
    const Vec3 middle = (start + end) / 2.f;
    const float length = glm::distance(start, end);
    const Vec3 farOut = NormalOrZero(middle - target) * length * 10.f;
    const Vec3 right(middle.z - start.z, 0, start.x - middle.x);
    const float side = glm::dot(right, middle - farOut) < 0 ? 1 : -1;
    return middle + NormalOrZero(right) * length * side;
}
}

Task<bool> GymManager::LoadGym(std::string file, Ref<Object> parent)
{
    const bool needsParent = bool(parent);
    gym = co_await ContentUtil::LoadGym(std::move(file));
    if (!gym)
        co_return false;
    if (needsParent && !parent)
        gym->Destroy(); // Its scene has gone meanwhile.
    else
        gym->SetParent(parent);
    co_return true;
}

Routine GymManager::Load(std::string file, Ref<Object> parent)
{
    if (!co_await LoadGym(file, parent))
        co_await LoadGym(file == PVEGym ? PVPGym : PVEGym, parent);
}

Routine GymManager::LoadEvent(Ref<Object> parent)
{
    if (const EventPtr event = MatchManager::Instance()->GetEventData())
    {
        const std::string file = fmt::format("Scenes/Gyms/Models/Event_{}_Gym.xml", event->event_arena);
        if (Content::Current().Has(file) && co_await LoadGym(file, parent))
            co_return;
        Log::Warning("The event's arena {} cannot be loaded", file);
    }
    co_await Load(PVPGym, parent);
}

Task<Ref<CharacterRefereeHelper>> GymManager::LoadReferee()
{
    if (!refereeHelper)
        co_return nullptr;
    co_return co_await refereeHelper->LoadReferee();
}

void GymManager::SetProperties()
{
    if (!gym)
        return;
    avatarContainer = gym->GetComponentInChildren<GymAvatarContainerHelper>();
    refereeHelper = gym->GetComponentInChildren<RefereeHelper>();
    scoreHelper = gym->GetComponentInChildren<CombatGymScoreboardHelper>();
}

void GymManager::SetWayPoints()
{
    if (!gym)
        return;
    wayPoints = gym->GetComponentsInChildren<GymWayPointHelper>();
    std::ranges::stable_sort(wayPoints, {}, [](const auto& wayPoint) { return wayPoint->Id(); });
}

Ref<GymWayPointHelper> GymManager::FindWayPoint(int id) const
{
    const auto found = std::ranges::find_if(wayPoints, [id](const auto& point) { return point && point->Id() == id; });
    return found == wayPoints.end() ? nullptr : *found;
}

void GymManager::SetCamera(const Ref<Camera>& camera, Vec3 position, Vec3 targetPosition)
{
    camera->GetObject().SetPosition(position);
    camera->GetObject().LookAt(targetPosition);
}

void GymManager::SetCamera(const Ref<Camera>& camera, const Ref<GymWayPointHelper>& wayPoint,
                           const Ref<Object>& newTarget)
{
    SetCameraWayPoint(camera, wayPoint, newTarget, true, true, 1);
}

void GymManager::SetCameraWayPoint(const Ref<Camera>& camera, const Ref<GymWayPointHelper>& wayPoint,
                                   const Ref<Object>& newTarget, bool linear, bool now, float time, Callback callback)
{
    target = newTarget;
    SetCameraPoint(camera, wayPoint, linear, now, time, std::move(callback));
}

void GymManager::SetCameraPoint(const Ref<Camera>& camera, const Ref<GymWayPointHelper>& wayPoint, bool linear,
                                bool now, float time, Callback callback)
{
    cameraCR.Stop();
    cameraCR = StartRoutine(SetCameraWayPointCR(camera, wayPoint, linear, now, time, std::move(callback)));
}

void GymManager::Play360(const Ref<Camera>& camera, const Ref<Object>& newTarget, float time, Callback callback)
{
    target = newTarget;
    cameraCR.Stop();
    cameraCR = StartRoutine(Play360CR(camera, time, std::move(callback)));
}

Routine GymManager::SetCameraWayPointCR(Ref<Camera> camera, Ref<GymWayPointHelper> wayPoint, bool linear, bool now,
                                        float time, Callback callback)
{
    if (camera && wayPoint && !now)
        co_await GlideCR(camera, wayPoint->GetObject(), linear, time);
    if (camera && wayPoint)
        Rest(*camera, *wayPoint);
    if (callback)
        callback();
    for (co_await NextFrame(); camera && wayPoint; co_await NextFrame())
        Rest(*camera, *wayPoint);
}

void GymManager::Rest(const Camera& camera, const GymWayPointHelper& wayPoint) const
{
    camera.GetObject().SetPosition(wayPoint.GetObject().Position());
    if (target)
        camera.GetObject().LookAt(target->Position());
}

Routine GymManager::GlideCR(Ref<Camera> camera, Ref<Object> goal, bool linear, float time)
{
    const Vec3 start = camera->GetObject().Position();
    const Vec3 control = ControlPoint(start, goal->Position(), target ? target->Position() : Vec3(0));
    for (float elapsed = 0; camera && goal && elapsed < time; co_await NextFrame())
    {
        elapsed += Time::Delta();
        const Vec3 end = goal->Position();
        const float progress = std::min(elapsed / time, 1.f);
        const float eased = glm::smoothstep(0.f, 1.f, progress);
        Object& eye = camera->GetObject();
        eye.SetPosition(linear ? Lerp(start, end, eased)
                               : Lerp(Lerp(start, control, progress), Lerp(control, end, progress), eased));
        if (target)
            eye.SetRotation(glm::slerp(eye.Rotation(), LookRotation(target->Position() - eye.Position()), eased));
    }
}

Routine GymManager::Play360CR(Ref<Camera> camera, float time, Callback callback)
{
    for (float elapsed = 0; camera && target && elapsed < time; co_await NextFrame())
    {
        elapsed += Time::Delta();
        camera->GetObject().RotateAround(target->Position(), {0, 1, 0}, 360 * Time::Delta() / time);
    }
    if (callback)
        callback();
}
}
