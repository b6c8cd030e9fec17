#pragma once

#include "engine/render/Camera.hpp"
#include "engine/ui/Widget.hpp"
#include "game/combat/arena/GymProps.hpp"
#include "game/combat/arena/RefereeHelper.hpp"
#include "game/core/Manager.hpp"

namespace Ferrowind
{
/// Puts an arena into the scene, knows its props and way points, and moves the camera between those.
///
///     co_await gym->Load(GymManager::PVEGym, gymContainer);
///     gym->SetProperties();
///     gym->SetWayPoints();
///     referee = co_await gym->LoadReferee();
class GymManager : public Manager<GymManager>
{
public:
    using Callback = std::function<void()>;

    /// The competition hall, and the training gym that is also the menus' backdrop.
    static constexpr auto PVPGym = "Scenes/Gyms/Models/PVPGym.xml";
    static constexpr auto PVEGym = "Scenes/Gyms/Models/PVEGym.xml";

    /// Made on first use.
    static Ref<GymManager> Instance() { return Ensure(); }

    /// If the arena cannot be loaded, that is an error and the other of the two takes its place.
    Routine Load(std::string file, Ref<Object> parent);
    /// The arena of the match's event, or else the competition hall.
    Routine LoadEvent(Ref<Object> parent);
    /// A referee in one of the arena's looks; null when that fails.
    Task<Ref<CharacterRefereeHelper>> LoadReferee();

    /// Both must follow each load.
    void SetProperties();
    void SetWayPoints();

    const Ref<GymAvatarContainerHelper>& AvatarContainer() const { return avatarContainer; }
    const Ref<RefereeHelper>& GetRefereeHelper() const { return refereeHelper; }
    /// Null in an arena without a scoreboard.
    const Ref<CombatGymScoreboardHelper>& ScoreHelper() const { return scoreHelper; }
    const std::vector<Ref<GymWayPointHelper>>& WayPoints() const { return wayPoints; }
    /// The first with that id, or null.
    Ref<GymWayPointHelper> FindWayPoint(int id) const;

    /// These two place the camera at once.
    static void SetCamera(const Ref<Camera>& camera, Vec3 position, Vec3 targetPosition);
    void SetCamera(const Ref<Camera>& camera, const Ref<GymWayPointHelper>& wayPoint, const Ref<Object>& newTarget);

    /// Moves the camera at once, in a line or in a curve, and then keeps it on the way point, facing the target.
    /// A move or turn that is under way stops, and never calls back.
    void SetCameraWayPoint(const Ref<Camera>& camera, const Ref<GymWayPointHelper>& wayPoint,
                           const Ref<Object>& newTarget, bool linear, bool now, float time, Callback callback = {});
    /// The same towards the present target.
    void SetCameraPoint(const Ref<Camera>& camera, const Ref<GymWayPointHelper>& wayPoint, bool linear, bool now,
                        float time, Callback callback = {});
    void UpdateTarget(const Ref<Object>& newTarget) { target = newTarget; }

    /// Carries the camera once round the target.
    void Play360(const Ref<Camera>& camera, const Ref<Object>& newTarget, float time, Callback callback = {});

    /// Whatever the move, the camera then looks up just far enough that the fighters' heads show below what this
    /// widget draws over the top of the screen, and turns so that none of the arena's board lies under it.
    void KeepClearOf(const Ref<Widget>& header) { overlay = header; }

private:
    Task<bool> LoadGym(std::string file, Ref<Object> parent);
    Routine GlideCR(Ref<Camera> camera, Ref<Object> goal, bool linear, float time);
    Routine SetCameraWayPointCR(Ref<Camera> camera, Ref<GymWayPointHelper> wayPoint, bool linear, bool now, float time,
                                Callback callback);
    Routine Play360CR(Ref<Camera> camera, float time, Callback callback);
    void Rest(const Camera& camera, const GymWayPointHelper& wayPoint);
    void Frame(const Camera& camera);
    Quat Aim(const Camera& camera) const;
    /// The lowest and the highest elevation of the arena's board, when all of it lies ahead of the camera and some of
    /// it across the view.
    std::optional<Vec2> BoardElevations(const Camera& camera) const;

    Ref<Object> gym;
    std::vector<Ref<GymWayPointHelper>> wayPoints;
    Ref<GymAvatarContainerHelper> avatarContainer;
    Ref<RefereeHelper> refereeHelper;
    Ref<CombatGymScoreboardHelper> scoreHelper;
    Ref<Object> target;
    Ref<Widget> overlay;
    Quat framing{1, 0, 0, 0}; ///< The last turn that framing gave the camera,
    Quat framed{1, 0, 0, 0};  ///< and the rotation that it left.
    RoutineHandle cameraCR;
};
}
