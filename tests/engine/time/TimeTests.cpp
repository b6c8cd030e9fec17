/*
 * Steps the engine frame by frame and checks how far routines, tasks, futures and tweens have
 * come, and what ends them. Worker supplies the coroutines and the fixture a widget to move. Sixty
 * frames make one second here, so the expected values follow from frame counts.
 */
#include "../EngineTest.hpp"

namespace Ferrowind
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

struct Worker : Component
{
    // Counts before its first wait, so the count is 1 as soon as it is started. The caller's
    // integer must outlive the routine.
    Routine CountCR(int* count)
    {
        for (;; co_await NextFrame())
            ++*count;
    }

    Task<int> AnswerCR()
    {
        co_await Until([this] { return ready; });
        co_return 42;
    }

    Routine FailCR()
    {
        // The wait makes the exception leave a resumed coroutine and not the call that started it.
        co_await NextFrame();
        throw std::runtime_error("broken");
    }

    bool ready = false;
};

struct TimeTest : EngineTest
{
    Ref<Worker> NewWorker() { return Object::Create("worker")->AddComponent<Worker>(); }
    Ref<Widget> widget = Object::Create<Widget>("widget");
};
}

TEST_F(TimeTest, ARoutineEndsWithDeactivationAndATaskWithDestruction)
{
    const Ref<Worker> worker = NewWorker();
    int routineSteps = 0, taskSteps = 0;
    worker->StartRoutine(worker->CountCR(&routineSteps));
    worker->StartTask(worker->CountCR(&taskSteps));
    EXPECT_EQ(routineSteps, 1);

    // Switching the worker on again does not bring the routine back.
    worker->SetActive(false);
    worker->SetActive(true);
    Frames(2);
    worker->DestroyObject();
    Frames(5);
    EXPECT_EQ(routineSteps, 1);
    // One step at the start, two in the first two frames, and one more after DestroyObject, which
    // lets the object live through the next frame.
    EXPECT_EQ(taskSteps, 4);
    EXPECT_EQ(engine.scheduler.Count(), 0);
}

TEST_F(TimeTest, WhenAnAwaitedRoutinesOwnerDiesItsCallerGoesOnWithoutIt)
{
    const Ref<Worker> lives = NewWorker(), dies = NewWorker();
    std::vector<int> answers;
    Spawn(MakeRoutine([&]() -> Routine {
        // This worker never becomes ready. Its death ends the wait with a default value, 0,
        // instead of an exception.
        answers.push_back(co_await dies->AnswerCR());
        answers.push_back(co_await lives->AnswerCR());
    }));
    dies->DestroyObject();
    Frames(3);
    lives->ready = true;
    Frames();
    EXPECT_THAT(answers, ElementsAre(0, 42));
}

TEST_F(TimeTest, ARoutineThatStopsItselfEndsAtItsNextWait)
{
    const Ref<Worker> worker = NewWorker();
    worker->ready = true;
    int reached = 0;
    RoutineHandle handle = worker->StartRoutine([&]() -> Routine {
        // Needed before Stop: the routine starts running inside StartRoutine, and the handle is
        // assigned only when that call returns.
        co_await NextFrame();
        handle.Stop();
        reached = 1;
        reached = co_await worker->AnswerCR();
    });
    Frames(3);
    // The line after Stop still ran, but the answer 42 never arrived, though the worker was ready.
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TimeTest, AFailureReachesTheAwaiterOrTheLog)
{
    const Ref<Worker> worker = NewWorker();
    bool caught = false;
    worker->StartRoutine([&]() -> Routine {
        try
        {
            co_await worker->FailCR();
        }
        catch (const std::runtime_error&)
        {
            caught = true;
        }
        co_await worker->FailCR();
    });
    Frames(3);
    EXPECT_TRUE(caught);
    // One error for two failures: the one that was caught is not logged.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(TimeTest, WaitsEndWhenTheySay)
{
    const Future<int> future;
    std::vector<std::int64_t> frames;
    Spawn(MakeRoutine([&]() -> Routine {
        co_await Seconds(1);
        frames.push_back(Time::Frame());
        EXPECT_GE(Time::Real(), 1);
        co_await EndOfFrame();
        frames.push_back(Time::Frame());
        co_await Seconds(0);
        frames.push_back(Time::Frame());
        // Awaits a copy, which shares its result with the original. It was resolved long before,
        // so it answers at once, and the first value, 7, stands against the later 8.
        frames.push_back(co_await Future(future));
    }));
    future.Resolver()(7);
    future.Resolve(8);
    Frames(70);
    // EndOfFrame resumes within frame 60, while a wait of no seconds still costs a frame.
    EXPECT_THAT(frames, ElementsAre(60, 60, 61, 7));
}

TEST_F(TimeTest, ATweenStartsFromTheValueAfterItsDelayAndTweensCompleteInOrder)
{
    std::vector<int> completed;
    Tween::MoveX(widget, 200, 1).Delay(1).SetEase(Ease::Linear).OnComplete(&*widget, [&] { completed.push_back(1); });
    Tween::Fade(widget, 0, 2).OnComplete(&*widget, [&] { completed.push_back(2); });
    // Set after the tween was made but before its delay ends. At 90 frames the move is half done,
    // from 100 to 200, hence 150, and being inactive does not hold it up.
    widget->SetX(100);
    widget->SetActive(false);
    Frames(90);
    EXPECT_NEAR(widget->X(), 150, 0.1);
    // Both tweens end at two seconds, in the same frame, and report in the order they were made.
    Frames(30);
    EXPECT_EQ(widget->X(), 200);
    EXPECT_THAT(completed, ElementsAre(1, 2));
}

TEST_F(TimeTest, AKilledTweenNeverCompletesAndLeavesOtherChannelsAlone)
{
    // Empty until the wait ends, so a wait that never ended is not mistaken for the answer false.
    std::optional<bool> awaited;
    Spawn(MakeRoutine([&]() -> Routine {
        awaited = co_await Tween::Fade(widget, 0, 1).OnComplete(&*widget, [] { ADD_FAILURE(); });
    }));
    Tween::Rotate(widget, {0, 0, 720}, 1).SetEase(Ease::Linear);
    // Three quarters of a second, so 720 × 0.75 = 540 degrees.
    Frames(45);
    Tween::Kill(widget, Tween::Channel::Opacity);
    const float alpha = widget->Alpha();
    EXPECT_NEAR(widget->LocalEuler().z, 540, 0.1);
    Frames(30);
    EXPECT_EQ(widget->Alpha(), alpha);
    EXPECT_EQ(widget->LocalEuler().z, 720);
    EXPECT_EQ(awaited, false);
}

TEST_F(TimeTest, AnEndlessTweenSwingsUntilItsTagIsGone)
{
    auto tag = std::make_unique<Tracked>();
    const Tween tween = Tween::MoveY(widget, 30, 0.5f).Yoyo().Snap().Tag(tag.get());
    // Three legs of half a second: up, down and up again. The next 30 frames bring it back down.
    Frames(90);
    EXPECT_EQ(widget->Y(), 30);
    Frames(30);
    EXPECT_EQ(widget->Y(), 0);
    tag.reset();
    EXPECT_FALSE(tween.IsPlaying());
}
}
