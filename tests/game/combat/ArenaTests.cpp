#include "../../engine/EngineTest.hpp"

#include "engine/render/Renderer.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/CustomizeUtil.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/match/MatchConstants.hpp"
#include "game/match/MatchManager.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "records/rules/Sides.hpp"
#include "support/GameTest.hpp"
#include "testing/ShippedData.hpp"

namespace Ferrowind::Testing
{
namespace
{
using namespace MatchUtil::Constants;
using Signal = CharacterRefereeHelper::Type;

constexpr const char* Arenas[] = {"PVEGym", "PVPGym", "Event_national_Gym", "Event_state_Gym"};

class ArenaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        std::ignore = ProductManager::InstanceCR();
        ProductManager::Instance()->productCatalog = LoadShippedData().products;
        camera = Make("<Camera background='ink'/>")->GetComponent<Camera>();
        gym = GymManager::Instance();
    }

    void Enter(const std::string& arena)
    {
        if (stage)
            stage->Destroy();
        stage = Object::Create("Stage");
        Spawn(EnterCR(fmt::format("Scenes/Gyms/Models/{}.xml", arena)));
        Frames(8);
    }

    Routine EnterCR(std::string file)
    {
        co_await gym->Load(file, stage);
        gym->SetProperties();
        gym->SetWayPoints();
        referee = co_await gym->LoadReferee();
        for (const int side : {0, 1})
        {
            const auto avatar = std::make_shared<AvatarData>();
            avatar->content = {.lv = 12, .id = CustomizeUtil::GetAvatarType(0, 0, "2")};
            for (const char* id : {"hairmale1", side == 0 ? "kimonowhite" : "kimononavyblue"})
                if (const ProductPtr item = ProductUtil::Find(ProductManager::Instance()->productCatalog, id))
                    avatar->content.iv.push_back(item);
            fighters[side] = co_await ContentUtil::LoadCharacterLPModel(avatar, gym->AvatarContainer()->GetObject());
            fighters[side]->Setup(side == 0, avatar);
            fighters[side]->GetObject().SetLocalPosition({side == 0 ? -2 : 2, 0, 0});
            fighters[side]->GetObject().SetLocalEuler({0, side == 0 ? 90 : -90, 0});
        }
        gym->AvatarContainer()->SetLocalAvatar(fighters[0]);
        gym->AvatarContainer()->SetRemoteAvatar(fighters[1]);
    }

    void Take(Situation situation, Position position)
    {
        for (const int side : {0, 1})
        {
            fighters[side]->PrepareIDLE(EnumName(situation), side == 0 ? position : Opposite(position), 0);
            fighters[side]->PlayIDLE();
        }
        Look(IDLE_CAMERAS(situation, position));
        Frames(120);
    }

    void Look(CameraView view) { gym->SetCamera(camera, gym->FindWayPoint(view.camera), WayPoint(view.target)); }
    Ref<Object> WayPoint(int id) { return gym->FindWayPoint(id)->GetObject(); }
    Vec3 Eye() { return camera->GetObject().Position(); }

    /// From 0 to 1 across the screen.
    Vec2 OnScreen(const Ref<Object>& body, std::string_view bone)
    {
        return Vec2(camera->WorldToScreen(body->Find(bone)->Position())) / Vec2(camera->PixelSize());
    }

    /// Of what the fighters show in the frame as it would be drawn now, the share that the referee hides. The edges of
    /// their outline, which blend with whatever lies behind, do not count.
    float ShareOfTheFightersThatTheRefereeHides(const std::string& name)
    {
        referee->GetObject().SetLayer("Referee");
        const auto drawn = [&](std::vector<std::string> layers) {
            camera->layers = std::move(layers);
            engine.Draw();
            return engine.GetRenderer()->ReadFrame();
        };
        const Bitmap all = drawn({});
        const Bitmap withoutReferee = drawn({"Default", "Avatar"});
        const Bitmap alone = drawn({"Avatar"});
        camera->layers.clear();
        const auto at = [](const Bitmap& bitmap, int x, int y) {
            return std::span(bitmap.rgba).subspan(4 * std::size_t(y * bitmap.width + x), 4);
        };
        const auto differ = [&](const Bitmap& one, const Bitmap& other, int x, int y) {
            return !std::ranges::equal(at(one, x, y), at(other, x, y));
        };
        // The corner shows the background.
        const auto fighter = [&](int x, int y) { return !std::ranges::equal(at(alone, x, y), at(alone, 0, 0)); };
        int fighters = 0;
        int hidden = 0;
        for (int y = 1; y + 1 < all.height; ++y)
            for (int x = 1; x + 1 < all.width; ++x)
                if (fighter(x, y) && fighter(x - 1, y) && fighter(x + 1, y) && fighter(x, y - 1) && fighter(x, y + 1))
                {
                    ++fighters;
                    hidden += differ(all, withoutReferee, x, y);
                }
        const float share = fighters > 0 ? float(hidden) / float(fighters) : 0;
        if (WantsPictures() && share > 0)
            all.SavePng(PictureFolder() / fmt::format("arena-referee-{}.png", name));
        return share;
    }

    FrameStats Draw(const std::string& name)
    {
        const int unit = WantsPictures() ? 80 : 10;
        if (!engine.GetWindow())
            engine.OpenWindow({.width = 16 * unit, .height = 9 * unit, .offscreen = true});
        engine.Draw();
        if (WantsPictures())
            engine.GetRenderer()->ReadFrame().SavePng(PictureFolder() / ("arena-" + name + ".png"));
        return engine.GetRenderer()->Stats();
    }

    Ref<GymManager> gym;
    Ref<Camera> camera;
    Ref<Object> stage;
    Ref<CharacterRefereeHelper> referee;
    std::array<Ref<CharacterLPHelper>, 2> fighters;
};

TEST_F(ArenaTest, EveryArenaWithItsPeopleStaysWithinTheBudget)
{
    for (const std::string arena : Arenas)
    {
        Enter(arena);
        Take(Situation::Standing, Position::All);
        referee->PlayPointAdvantage(Signal::Local2P, {});
        Frames(60);
        for (const CameraView view : {CameraView{1, 1000}, CameraView{CAMERA_JUDGE, TARGET_JUDGE},
                                      CameraView{CAMERA_NOADVPOINT, TARGET_NOADVPOINT}})
        {
            Look(view);
            const FrameStats stats = Draw(fmt::format("{}-{}", arena, view.camera));
            EXPECT_LE(stats.triangles, 50'000) << arena << view.camera;
            EXPECT_LE(stats.drawCalls, 40) << arena << view.camera;
        }
    }
}

TEST_F(ArenaTest, EveryStanceIsSeenBetweenTheHandAndTheHeader)
{
    Enter("PVPGym");
    const Rect clear{{0.15f, 0.4f}, {0.85f, 0.86f}};
    const Rect screen{{0.15f, 0.18f}, {0.85f, 0.86f}};
    for (const Situation situation :
         {Situation::Standing, Situation::ClosedGuard, Situation::OpenGuard, Situation::HalfGuard,
          Situation::HalfGuardDeep, Situation::HundredKg, Situation::Mounted, Situation::FourStand, Situation::Back})
    {
        for (const Position position : {Position::Top, Position::Bottom})
        {
            Take(situation, position);
            const std::string name = fmt::format("{}-{}", EnumName(situation), EnumName(position));
            for (const Ref<CharacterLPHelper>& fighter : fighters)
            {
                for (const char* bone : {"HeadContainer", "Hips", "LeftFoot", "RightFoot", "LeftHand", "RightHand"})
                {
                    const Vec2 point = OnScreen(fighter->GetObject(), bone);
                    // A foot or a hand may reach in behind the cards.
                    const Rect& allowed = bone[0] == 'H' ? clear : screen;
                    EXPECT_TRUE(allowed.Contains(point)) << name << " " << bone << " " << point.x << " " << point.y;
                }
            }
            if (WantsPictures())
                Draw(name);
        }
    }
}

TEST_F(ArenaTest, TheCameraCurvesToItsWayPointFollowsItAndTurnsFullCircle)
{
    Enter("PVEGym");
    gym->AvatarContainer()->SetEnabled(false);
    Look({2, 1001});
    int arrivals = 0;
    const auto arrive = [&] { ++arrivals; };
    const Vec3 midway = (Eye() + WayPoint(3)->Position()) / 2.f;

    gym->SetCameraWayPoint(camera, gym->FindWayPoint(3), WayPoint(1001), false, false, 1, arrive);
    Frames(29);
    EXPECT_NEAR(Eye().z, midway.z - glm::distance(midway, WayPoint(3)->Position()), 0.05f) << "away from the fighters";
    Frames(35);
    EXPECT_EQ(arrivals, 1);
    WayPoint(3)->SetPosition({1, 2, -3});
    Frames();
    EXPECT_LT(glm::distance(Eye(), {1, 2, -3}), 0.001f);

    gym->SetCameraPoint(camera, gym->FindWayPoint(1), true, false, 1, [] { ADD_FAILURE() << "it was stopped"; });
    const Vec3 start = Eye();
    gym->Play360(camera, WayPoint(1001), 2, arrive);
    Frames(59);
    EXPECT_NEAR(Eye().z, 2 * WayPoint(1001)->Position().z - start.z, 0.1f);
    Frames(70);
    EXPECT_EQ(arrivals, 2);
    EXPECT_LT(glm::distance(Eye(), start), 0.2f);
}

// The camera looks up for a head that would lie under the header only while it would: a fighter who rises in the
// middle of a turn round the fighters tilts it, and once he is down again it looks as low as before.
TEST_F(ArenaTest, AnOrbitLooksUpOnlyWhileAHeadNeedsIt)
{
    Enter("PVEGym");
    Take(Situation::Standing, Position::All);
    gym->KeepClearOf(Make(R"(<Canvas><Widget anchor="top-fill" height="240"/></Canvas>)")->Child(0)->AsWidget());
    const Ref<Object> target = gym->AvatarContainer()->AvatarsTarget();
    // How far below the middle of the view the fighters' middle lies: how far the camera looks up past them.
    const auto tilt = [&] {
        const Vec3 seen = glm::inverse(camera->GetObject().Rotation()) * (target->Position() - Eye());
        return -std::atan2(seen.y, seen.z);
    };
    gym->Play360(camera, target, 6);
    Frames(10);
    const float calm = tilt();
    fighters[0]->GetObject().SetLocalPosition({-2, 1.5f, 0});
    Frames(3);
    const float raised = tilt();
    EXPECT_GT(raised, calm + 0.05f);
    fighters[0]->GetObject().SetLocalPosition({-2, 0, 0});
    Frames(3);
    EXPECT_NEAR(tilt(), calm, 0.01f) << "up by " << raised - calm << " while raised";
}

// However the arena's board lies, a turn round the fighters keeps them in view: the camera turns for the board only
// when the board shows.
TEST_F(ArenaTest, AnOrbitKeepsTheFightersInViewWhereverTheBoardIs)
{
    for (const std::string arena : Arenas)
    {
        Enter(arena);
        Take(Situation::HalfGuard, Position::Top);
        gym->KeepClearOf(Make(R"(<Canvas><Widget anchor="top-fill" height="240"/></Canvas>)")->Child(0)->AsWidget());
        gym->Play360(camera, gym->AvatarContainer()->AvatarsTarget(), 2);
        for (int frame = 0; frame < 120; ++frame)
        {
            Frames();
            for (const Ref<CharacterLPHelper>& fighter : fighters)
            {
                const Vec2 hips = OnScreen(fighter->GetObject(), "Hips");
                ASSERT_TRUE(Rect({0, 0}, {1, 1}).Contains(hips)) << arena << " frame " << frame << " " << hips.y;
            }
        }
    }
}

// However the camera turns round the fighters, from wherever a shot has left it, the referee never comes between it
// and them.
TEST_F(ArenaTest, ATurnRoundTheFightersNeverPassesTheRefereeAcrossThem)
{
    engine.OpenWindow({.width = 256, .height = 144, .offscreen = true});
    for (const std::string arena : Arenas)
    {
        Enter(arena);
        Take(Situation::HalfGuard, Position::Top);
        const Ref<Object> fighters = gym->AvatarContainer()->AvatarsTarget();
        // The shots nearest to the fighters and farthest from them.
        for (const int start : {4, CAMERA_NOADVPOINT})
        {
            gym->SetCamera(camera, gym->FindWayPoint(start), fighters);
            gym->Play360(camera, fighters, 2);
            for (int frame = 0; frame < 120; frame += 6)
            {
                Frames(6);
                const std::string name = fmt::format("{}-from-{}-{}", arena, start, frame);
                EXPECT_LT(ShareOfTheFightersThatTheRefereeHides(name), 0.005f) << name;
            }
        }
    }
}

TEST_F(ArenaTest, TheRefereeRaisesTheHandOnTheScorersSideInFullView)
{
    Enter("PVPGym");
    Look({CAMERA_JUDGE, TARGET_JUDGE});
    for (int signal = 0; signal <= static_cast<int>(Signal::RemoteP); ++signal)
    {
        std::vector<std::string> calls;
        const auto seen = [&] {
            const Vec2 left = OnScreen(referee->GetObject(), "LeftHand");
            const Vec2 right = OnScreen(referee->GetObject(), "RightHand");
            EXPECT_LT(right.x, left.x);
            EXPECT_LT(std::max(left.y, right.y), 0.86f) << "under the header";
            calls.push_back(right.y > left.y ? "local" : "remote");
        };
        referee->PlayPointAdvantage(static_cast<Signal>(signal), [&] { calls.push_back("over"); }, seen);
        Frames(200);
        EXPECT_THAT(calls, testing::ElementsAre(signal % 2 == 0 ? "local" : "remote", "over")) << signal;
    }
}

TEST_F(ArenaTest, TheRefereeSignalsTheStartClearOfTheFighterInFrontOfHim)
{
    engine.OpenWindow({.width = 1920, .height = 1080, .offscreen = true});
    for (const std::string arena : Arenas)
    {
        Enter(arena);
        Take(Situation::Standing, Position::All);
        // In the opening view the far fighter stands between the camera and the referee.
        const Ref<Object> far = fighters[1]->GetObject();
        const Vec3 rest = referee->GetObject().Position();
        Vec3 inLine = Eye() + (rest - Eye()) * ((far->Position().z - Eye().z) / (rest.z - Eye().z));
        inLine.y = far->Position().y;
        far->SetPosition(inLine);

        int framesInView = 0;
        bool over = false;
        referee->PlayCombat([&] { over = true; });
        for (int frame = 0; frame < 400 && !over; ++frame)
        {
            Frames();
            float left = 1;
            float right = 0;
            for (const char* bone : {"HeadContainer", "Hips", "LeftHand", "RightHand", "LeftFoot", "RightFoot"})
            {
                left = std::min(left, OnScreen(far, bone).x);
                right = std::max(right, OnScreen(far, bone).x);
            }
            const float chest = OnScreen(referee->GetObject(), "Chest").y;
            // The signalling hand is the one raised to his chest.
            for (const char* hand : {"LeftHand", "RightHand"})
            {
                const Vec2 point = OnScreen(referee->GetObject(), hand);
                const bool beside = point.x < left - 0.04f || point.x > right + 0.04f;
                if (point.y > chest - 0.02f && beside && point.x < 0.98f && point.y < 0.98f)
                    ++framesInView;
            }
        }
        EXPECT_TRUE(over) << arena;
        EXPECT_GE(framesInView, 28) << arena << ": the start signal shows for less than half a second";
    }
}

using EventArenaTest = GameTest;

TEST_F(EventArenaTest, AnEventIsFoughtInItsOwnArenaOrElseInTheHall)
{
    StartAsVeteran();
    for (const auto& [arena, scenery] : {std::pair("state", "StateArena"), std::pair("moon", "CompetitionHall")})
    {
        const auto event = std::make_shared<EventData>();
        event->event_arena = arena;
        MatchManager::Instance()->PVAMatch(*AvatarManager::Instance()->CurrentAvatar(), 1, 5, event);
        const Ref<Object> stage = Object::Create("Stage");
        Run(GymManager::Instance()->LoadEvent(stage));
        EXPECT_TRUE(stage->Find(scenery)) << arena;
    }
    EXPECT_THAT(game->TakeWarnings(), testing::Contains(testing::HasSubstr("Event_moon_Gym")));
}

TEST_F(ArenaTest, AMissingArenaIsReplacedAndItsClockRuns)
{
    Enter("Nowhere");
    EventUtil::Combat::OnRoundTime.Raise("00:09", "3");

    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Nowhere")));
    EXPECT_EQ(Named<Text3D>("timeText")->GetText(), "00:09");
}
}
}
