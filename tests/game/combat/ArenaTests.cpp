#include "../../engine/EngineTest.hpp"

#include "engine/content/Content.hpp"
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

/// Every arena that the game has, by name: the two halls and those of the events.
std::vector<std::string> EveryArena()
{
    std::vector<std::string> arenas;
    for (const std::string& address : Content::Current().Addresses("Scenes/Gyms/Models/"))
        if (address.ends_with(".xml"))
            arenas.push_back(std::filesystem::path(address).stem().string());
    return arenas;
}

/// Every shot of the fight's camera, from the game's own tables and the cards' way points: where it stands, and what
/// it looks at (none for the point between the fighters).
std::vector<CameraView> FightShots()
{
    std::vector<CameraView> shots{{CAMERA_JUDGE, TARGET_JUDGE}, {CAMERA_NOADVPOINT, TARGET_NOADVPOINT}};
    for (const Situation situation : EnumValues<Situation>())
        for (const Position position : EnumValues<Position>())
            shots.push_back(IDLE_CAMERAS(situation, position));
    for (const CardPtr& card : LoadShippedData().cards)
        for (const int wayPoint : {card->content.at->cw, card->content.at->cl})
            if (wayPoint > 0)
                shots.push_back({wayPoint, 0});
    const auto key = [](const CameraView& shot) { return std::pair(shot.camera, shot.target); };
    std::ranges::sort(shots, {}, key);
    const auto [end, last] = std::ranges::unique(shots, {}, key);
    shots.erase(end, last);
    return shots;
}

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

    /// Of what the fighters show in the frame as it would be drawn now, the share that anything else drawn hides: the
    /// referee, a board, a banner or the hall itself. Their pixels are those that they draw alone, on black, over a
    /// black floor that takes the place of the mat: so what lies under the mat does not count, nor do their shadows,
    /// which are too dark to tell from black, nor the edges of their outline.
    float ShareOfTheFightersHidden(const std::string& name)
    {
        if (!floor)
            floor = Make(R"(<Quad layer="Floor" size="40 40" rotation="90 0 0" color="#000000"/>)");
        // He is a character too, and drawn on their layer.
        referee->GetObject().SetLayer("Referee");
        const std::optional<Color> background = camera->background;
        floor->SetActive(false);
        engine.Draw();
        const Bitmap all = engine.GetRenderer()->ReadFrame();
        floor->SetActive(true);
        camera->layers = {"Avatar", "Floor"};
        camera->background = Color(0, 0, 0, 1);
        engine.Draw();
        const Bitmap alone = engine.GetRenderer()->ReadFrame();
        floor->SetActive(false);
        camera->layers.clear();
        camera->background = background;

        const auto at = [](const Bitmap& bitmap, int x, int y) {
            return std::span(bitmap.rgba).subspan(4 * std::size_t(y * bitmap.width + x), 4);
        };
        constexpr int dark = 40;
        const auto fighter = [&](int x, int y) { return std::ranges::max(at(alone, x, y).first(3)) > dark; };
        int fighters = 0;
        int hidden = 0;
        for (int y = 1; y + 1 < all.height; ++y)
            for (int x = 1; x + 1 < all.width; ++x)
                if (fighter(x, y) && fighter(x - 1, y) && fighter(x + 1, y) && fighter(x, y - 1) && fighter(x, y + 1))
                {
                    ++fighters;
                    hidden += !std::ranges::equal(at(all, x, y), at(alone, x, y));
                }
        const float share = fighters > 0 ? float(hidden) / float(fighters) : 0;
        if (WantsPictures() && share > 0)
            all.SavePng(PictureFolder() / fmt::format("arena-hidden-{}.png", name));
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
    Ref<Object> floor;
};

TEST_F(ArenaTest, EveryArenaWithItsPeopleStaysWithinTheBudget)
{
    for (const std::string& arena : EveryArena())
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
    for (const std::string& arena : EveryArena())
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

// Nothing that an arena draws but the fighters, the referee, a board, a banner or the hall itself, comes between a
// moving camera and them: not on a glide between any two places of the fight's shots, nor on a turn round them. The
// turn after a submission starts from the card's shot; one from the nearest or the farthest shot bounds any other,
// since whatever could come between lies within the circle of the farthest.
TEST_F(ArenaTest, NothingComesBetweenAMovingCameraAndTheFighters)
{
    engine.OpenWindow({.width = 256, .height = 144, .offscreen = true});
    std::vector<CameraView> shots = FightShots();
    std::vector<CameraView> cards;
    std::ranges::copy_if(shots, std::back_inserter(cards), [](const CameraView& shot) { return shot.target == 0; });
    // One shot for each place, with what it looks at.
    std::ranges::sort(shots, {}, &CameraView::camera);
    const auto [end, last] = std::ranges::unique(shots, {}, &CameraView::camera);
    shots.erase(end, last);
    const std::vector<std::string> arenas = EveryArena();
    ASSERT_THAT(arenas, testing::IsSupersetOf({"PVEGym", "PVPGym"}));
    for (const std::string& arena : arenas)
    {
        Enter(arena);
        const Ref<Object> between = gym->AvatarContainer()->AvatarsTarget();
        const auto aim = [&](const CameraView& shot) { return shot.target ? WayPoint(shot.target) : between; };
        for (const CameraView& shot : shots)
            ASSERT_TRUE(gym->FindWayPoint(shot.camera) && aim(shot)) << arena << " lacks the shot " << shot.camera;
        const auto check = [&](const std::string& path, int frame) {
            const std::string name = fmt::format("{}-{}-{}", arena, path, frame);
            EXPECT_LT(ShareOfTheFightersHidden(name), 0.02f) << name;
        };

        Take(Situation::Standing, Position::All);
        for (auto from = shots.begin(); from != shots.end(); ++from)
            for (auto to = std::next(from); to != shots.end(); ++to)
            {
                gym->SetCamera(camera, gym->FindWayPoint(from->camera), aim(*from));
                gym->SetCameraWayPoint(camera, gym->FindWayPoint(to->camera), aim(*to), false, false, 1);
                for (const int frame : {20, 40})
                {
                    Frames(20);
                    check(fmt::format("glide-{}-{}", from->camera, to->camera), frame);
                }
            }

        Take(Situation::HalfGuard, Position::Top);
        const auto distance = [&](const CameraView& shot) {
            const Vec3 offset = WayPoint(shot.camera)->Position() - between->Position();
            return glm::length(Vec2(offset.x, offset.z));
        };
        std::vector<CameraView> starts = cards;
        const auto [nearest, farthest] = std::ranges::minmax(shots, {}, distance);
        starts.insert(starts.end(), {nearest, farthest});
        for (const CameraView& start : starts)
        {
            gym->SetCamera(camera, gym->FindWayPoint(start.camera), aim(start));
            gym->Play360(camera, between, 2);
            for (int frame = 4; frame <= 120; frame += 4)
            {
                Frames(4);
                check(fmt::format("turn-from-{}", start.camera), frame);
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
    for (const std::string& arena : EveryArena())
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
