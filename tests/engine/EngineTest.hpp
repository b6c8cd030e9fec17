/*
 * Runs an engine on a temporary data folder and a clock fixed at 0, and lets a test drive it by
 * hand. Time passes in steps of 1/60 s through Frames, and Send runs one frame after its event, so
 * Tap takes two frames and Drag six.
 */
#pragma once

#include "engine/Api.hpp"
#include "engine/Engine.hpp"
#include "testing/Folders.hpp"
#include "testing/LogWatch.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
/// An engine without a game or a window. An error that the test does not take from `log` fails it.
class EngineTest : public testing::Test
{
protected:
    explicit EngineTest(std::filesystem::path content = Testing::ContentFolder())
        : engine({.contentFolder = std::move(content), .dataFolder = data.Path(), .wallClock = [] { return 0; }})
    {
    }

    void TearDown() override { EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()); }

    void Frames(int count = 1)
    {
        while (count-- > 0)
            engine.Step(1.0 / 60);
    }

    Ref<Object> Make(std::string_view xml) { return engine.content.ParseTemplate(xml, "Test.xml").Instantiate(); }

    // The name must be present in the scene, since the result of the search is used directly.
    template <class T = Widget>
    Ref<T> Named(std::string_view name)
    {
        return engine.scene.Root().Find(name)->GetComponent<T>();
    }

    void Send(WindowEvent::Type type, Vec2 position = {})
    {
        engine.Handle({.type = type, .position = position});
        Frames();
    }

    void Tap(Vec2 position)
    {
        Send(WindowEvent::Type::PointerDown, position);
        Send(WindowEvent::Type::PointerUp, position);
    }

    void Drag(Vec2 from, Vec2 to)
    {
        Send(WindowEvent::Type::PointerDown, from);
        for (const float share : {0.25f, 0.5f, 0.75f, 1.f})
            Send(WindowEvent::Type::PointerMove, Lerp(from, to, share));
        Send(WindowEvent::Type::PointerUp, to);
    }

    // The order matters: the engine is built last, from the path of the folder, and destroyed
    // first, while folder and log still exist.
    Testing::LogWatch log;
    Testing::TemporaryFolder data;
    Engine engine;
};
}
