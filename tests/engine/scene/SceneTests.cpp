/*
 * Follows the life of objects and components through the engine's frames, along with events,
 * placement and preferences. Witness writes the hooks it hears into the story of the fixture, and
 * a test compares that story with the expected order. Frames moves time on: starts, updates and
 * destruction wait for it, while creation and enabling happen on the spot if the object is active.
 * The last two tests leave the scene alone and check what reaches the preferences file.
 */
#include "../EngineTest.hpp"

#include "base/Files.hpp"

namespace Ferrowind
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Writes down every hook that it hears.
struct Witness : Component
{
    // Borrows the fixture's list, so witnesses share one story and their hooks stand in the order
    // they came.
    explicit Witness(std::vector<std::string>* story) : story(story) {}
    void Note(const char* hook) { story->push_back(GetObject().Name() + " " + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
    std::vector<std::string>* story;
};

struct SceneTest : EngineTest
{
    Ref<Object> Watched(std::string name, const Ref<Object>& parent = nullptr)
    {
        const Ref<Object> object = Object::Create(std::move(name), parent);
        object->AddComponent<Witness>(&story);
        return object;
    }
    // Hands the story over and leaves it empty, so a check covers just what happened since the
    // last call. Calling it without using the result drops what is of no interest.
    std::vector<std::string> Story() { return std::exchange(story, {}); }
    std::vector<std::string> story;
};
}

TEST_F(SceneTest, HooksComeInOrderAndDestructionWaitsForTheEndOfTheFrame)
{
    const Ref<Object> a = Watched("a");
    EXPECT_THAT(Story(), ElementsAre("a create", "a enable"));
    Watched("b", a);
    Story();
    Frames();
    // Each stage goes through the whole tree, parent first, before the next begins: b has started
    // before a updates.
    EXPECT_THAT(Story(), ElementsAre("a start", "b start", "a update", "b update", "a late", "b late"));

    a->Destroy();
    // Still there until the frame ends, and it takes part in that frame's updates.
    EXPECT_TRUE(a);
    Frames();
    // The child goes with its parent, and the parent has finished both of its last hooks before
    // the child's begin.
    EXPECT_THAT(Story(), ElementsAre("a update", "b update", "a late", "b late", "a disable", "a destroy", "b disable",
                                     "b destroy"));
    EXPECT_FALSE(a);
    EXPECT_EQ(engine.scene.ObjectCount(), 0);
}

TEST_F(SceneTest, HooksWaitUntilTheObjectIsActive)
{
    const Ref<Object> parent = Object::Create("parent");
    parent->SetActive(false);
    const Ref<Object> child = Watched("a", parent);
    Frames();
    EXPECT_THAT(Story(), IsEmpty());

    parent->SetActive(true);
    child->SetActive(false);
    Frames();
    // Activating the parent creates and enables at once. The child is off again before a frame
    // comes, so it never starts.
    EXPECT_THAT(Story(), ElementsAre("a create", "a enable", "a disable"));

    child->SetActive(true);
    Frames();
    // Being enabled again brings no second create, and the start that was missed comes now.
    EXPECT_THAT(Story(), ElementsAre("a enable", "a start", "a update", "a late"));
}

TEST_F(SceneTest, PauseNoticesComeInPairsAndQuitEndsTheFrames)
{
    Watched("a");
    Story();
    using enum WindowEvent::Type;
    // Restoring without having been minimized, and minimizing twice, must not reach the component,
    // or its pauses and resumes would not pair up.
    for (const auto type : {Restored, Minimized, Minimized, Restored})
        engine.Handle({.type = type});
    EXPECT_THAT(Story(), ElementsAre("a pause", "a resume"));

    Application::Quit();
    Frames(3);
    // Three frames were asked for but one runs, with its start and updates, and the quit comes
    // after it.
    EXPECT_THAT(Story(), ElementsAre("a start", "a update", "a late", "a quit"));
}

TEST_F(SceneTest, UsingANullRefIsLoggedAndTheFrameGoesOn)
{
    const Ref<Object> gone = Object::Create("gone");
    gone->Destroy();
    // Makes the destruction happen, which turns gone into a null reference.
    Frames();

    Event<> event;
    const Tracked listener;
    bool reached = false;
    event.Subscribe(&listener, [&] { gone->SetActive(true); });
    // Comes after the faulty listener, so it is reached only if Raise holds that error back and
    // goes on.
    event.Subscribe(&listener, [&] { reached = true; });
    event.Raise();
    EXPECT_TRUE(reached);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("null reference to Object")));
}

TEST_F(SceneTest, ListenersMayComeAndGoDuringARaise)
{
    Event<int> event;
    const Tracked first, second, late;
    auto mortal = std::make_unique<Tracked>();
    event.Subscribe(&first, [&](int value) {
        story.push_back("first " + std::to_string(value));
        // Takes away the very function that is running. The lines after it still use what the
        // function has captured, so the event must keep it alive until it returns.
        event.Unsubscribe(&first);
        event.Unsubscribe(&second);
        event.Subscribe(&late, [&] { story.emplace_back("late"); });
        mortal.reset();
    });
    event.Subscribe(&second, [&] { story.emplace_back("second"); });
    event.Subscribe(mortal.get(), [&] { story.emplace_back("mortal"); });

    event.Raise(1);
    event.Raise(2);
    // During the first raise, second and mortal are gone before their turn, and late has come too
    // late to be called. The second raise finds late alone.
    EXPECT_THAT(Story(), ElementsAre("first 1", "late"));
    EXPECT_EQ(first.SubscriptionCount() + second.SubscriptionCount(), 0);
}

TEST_F(SceneTest, ReparentingCanKeepTheWorldPlacement)
{
    const Ref<Object> parent = Object::Create("parent");
    parent->SetLocalPosition({-2, 0, 0});
    parent->SetLocalEuler({0, 90, 0});
    parent->SetLocalScale(2);
    EXPECT_NEAR(parent->Forward().x, 1, 1e-5);

    const Ref<Object> child = Object::Create("child");
    child->SetParent(parent, Keep::World);
    // Seen from the parent, the origin is 2 m along +x, which is its forward, and its scale of 2
    // halves that to 1 on z.
    EXPECT_LT(glm::distance(child->LocalPosition(), Vec3(0, 0, 1)), 1e-5);
    EXPECT_NEAR(child->LocalEuler().y, -90, 1e-3);
    // To stay at 1 in the world, the child's own scale must have become a half.
    EXPECT_EQ(child->WorldScale(), Vec3(1));
    // An object cannot go below its own child, as the tree would close into a ring.
    EXPECT_THROW(parent->SetParent(child), std::logic_error);
}

TEST_F(SceneTest, PreferencesSurviveARestartAndACorruptFileGivesTheDefaults)
{
    const auto file = data.Path() / "other.json";
    {
        // The braces matter: no Flush is called, so it is the end of this object that must write
        // the file.
        Preferences preferences(file);
        preferences.SetFloat("volume", 1);
        preferences.SetString("language", "pt_BR");
    }
    EXPECT_EQ(Preferences(file).GetFloat("volume"), 1);
    EXPECT_EQ(Preferences(file).GetString("language"), "pt_BR");

    Files::Write(file, R"({"volume": 0.5, "language": [)");
    // The volume stands before the break and could be read, but a corrupt file is dropped as a
    // whole and the caller's default counts.
    EXPECT_EQ(Preferences(file).GetFloat("volume", 0.8f), 0.8f);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("using the defaults")));
}

TEST_F(SceneTest, PreferencesWrittenInTheBackgroundNeverOvertakeLaterOnesNorGetLost)
{
    const auto file = data.Path() / "other.json";
    {
        Preferences preferences(file);
        for (int round = 1; round <= 20; ++round)
        {
            preferences.SetInt("round", round);
            // Odd rounds are written in the background and even ones at once. In round 2 the write
            // of 1 may still be on its way, and must neither land after the 2 nor replace it.
            if (round % 2 == 1)
                preferences.FlushInBackground();
            else
            {
                preferences.Flush();
                EXPECT_EQ(Preferences(file).GetInt("round"), round);
            }
        }
        preferences.SetInt("round", 21);
        // The object ends right after this, so its end has to wait for the write, or 21 would be
        // lost.
        preferences.FlushInBackground();
    }
    EXPECT_EQ(Preferences(file).GetInt("round"), 21);
}
}
