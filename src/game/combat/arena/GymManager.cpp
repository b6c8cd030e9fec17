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

/// Room for a head about its middle, with some to spare for a frame in which the fighters move after the camera.
constexpr float headRoom = 0.2f;
/// Half the width and height of the arena's scoreboard, in metres of its own.
constexpr Vec2 boardHalfSize(1, 0.62f);

/// The lowest edge of what a widget and everything in it draws, in points from the bottom of the screen.
float LowestEdge(const Widget& widget)
{
    return widget.WorldExtent().min.y;
}

/// How far above the middle of the camera's view a point lies, as an angle, in the plane of the camera's tilt.
float Elevation(const Camera& camera, Vec3 point)
{
    const Vec3 seen = glm::inverse(camera.GetObject().Rotation()) * (point - camera.GetObject().Position());
    return std::atan2(seen.y, seen.z);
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

void GymManager::Rest(const Camera& camera, const GymWayPointHelper& wayPoint)
{
    camera.GetObject().SetPosition(wayPoint.GetObject().Position());
    if (target)
        camera.GetObject().LookAt(target->Position());
    Frame(camera);
}

void GymManager::Frame(const Camera& camera)
{
    framing = Quat(1, 0, 0, 0);
    if (!overlay || !overlay->IsActiveInHierarchy() || !avatarContainer)
        return;
    // Turning the camera about its own x axis moves every point's elevation by the same angle, so one turn that
    // lowers the highest head to the free line lowers the others as far.
    const Vec2 size = camera.PixelSize();
    const float line = Elevation(camera, camera.ScreenToWorld({size.x / 2, std::min(LowestEdge(*overlay), size.y)}, 1));
    const Vec3 up = camera.GetObject().Rotation() * Vec3(0, headRoom, 0);
    // How far to look up for the highest head to show below the line; below zero, how far the camera may look down.
    float need = -std::numbers::pi_v<float>;
    for (const Ref<CharacterBaseHelper>& fighter : avatarContainer->Fighters())
        if (fighter && fighter->Head())
            need = std::max(need, Elevation(camera, fighter->Head()->Position() + up) - line);
    float turn = std::max(need, 0.f);
    // The arena's own board shows wholly below the header or not at all, whichever asks the smaller turn. It is judged
    // where the turn for the heads would leave it, which may bring it into view.
    if (const auto board = BoardElevations(camera))
    {
        const float top = Elevation(camera, camera.ScreenToWorld({size.x / 2, size.y}, 1));
        const float below = board->y - line;
        const float beyond = board->x - top;
        if (beyond < turn && below > turn)
            turn = beyond >= need && std::abs(beyond) < std::abs(below) ? beyond : below;
    }
    framing = glm::angleAxis(-turn, Vec3(1, 0, 0));
    camera.GetObject().SetRotation(camera.GetObject().Rotation() * framing);
    framed = camera.GetObject().Rotation();
}

std::optional<Vec2> GymManager::BoardElevations(const Camera& camera) const
{
    if (!scoreHelper)
        return std::nullopt;
    const Mat4 world = scoreHelper->GetObject().WorldMatrix();
    Vec2 lowestAndHighest(std::numbers::pi_v<float>, -std::numbers::pi_v<float>);
    Vec2 leftAndRight(std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest());
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)})
    {
        const Vec3 point(world * glm::vec4(corner * boardHalfSize, 0, 1));
        if (glm::dot(camera.GetObject().Rotation() * Vec3(0, 0, 1), point - camera.GetObject().Position()) <= 0)
            return std::nullopt;
        const float elevation = Elevation(camera, point);
        lowestAndHighest = {std::min(lowestAndHighest.x, elevation), std::max(lowestAndHighest.y, elevation)};
        const float x = camera.WorldToScreen(point).x;
        leftAndRight = {std::min(leftAndRight.x, x), std::max(leftAndRight.y, x)};
    }
    // A board beside the view lies under nothing, however high it is.
    if (leftAndRight.y <= 0 || leftAndRight.x >= camera.PixelSize().x)
        return std::nullopt;
    return lowestAndHighest;
}

// Where the camera looks before its framing: the moves turn that, so that a tilt that one moment of a move needed does
// not stay for the rest of it.
Quat GymManager::Aim(const Camera& camera) const
{
    const Quat rotation = camera.GetObject().Rotation();
    return rotation == framed ? rotation * glm::inverse(framing) : rotation;
}

Routine GymManager::GlideCR(Ref<Camera> camera, Ref<Object> goal, bool linear, float time)
{
    const Vec3 start = camera->GetObject().Position();
    const Vec3 control = ControlPoint(start, goal->Position(), target ? target->Position() : Vec3(0));
    Quat aim = Aim(*camera);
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
            aim = glm::slerp(aim, LookRotation(target->Position() - eye.Position()), eased);
        eye.SetRotation(aim);
        Frame(*camera);
    }
}

// The turn carries the camera's aim round, and each moment is framed afresh.
Routine GymManager::Play360CR(Ref<Camera> camera, float time, Callback callback)
{
    Quat aim = camera ? Aim(*camera) : Quat(1, 0, 0, 0);
    for (float elapsed = 0; camera && target && elapsed < time; co_await NextFrame())
    {
        elapsed += Time::Delta();
        Object& eye = camera->GetObject();
        eye.SetRotation(aim);
        eye.RotateAround(target->Position(), {0, 1, 0}, 360 * Time::Delta() / time);
        aim = eye.Rotation();
        Frame(*camera);
    }
    if (callback)
        callback();
}
}
