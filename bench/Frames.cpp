// What a frame costs: standing idle, and drawn. Run it on a quiet machine.

#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "engine/Api.hpp"
#include "engine/Engine.hpp"
#include "testing/Folders.hpp"

#include <benchmark/benchmark.h>

namespace Ferrowind
{
namespace
{
/// Each tile is six widgets: a panel, a picture, two labels, an icon and a bar.
constexpr std::string_view Tiles = R"(
<Canvas>
  <Grid anchor="fill" cell="176 200" gap="12" padding="16">
    <Repeat count="COUNT">
      <Column style="panel" padding="10" gap="4">
        <Image height="80" radius="8"/>
        <Text style="label" text="Tile {index}"/>
        <Text style="caption" text="Level {index}"/>
        <Icon icon="star" size="28" floating="true" anchor="top-right"/>
        <Bar value="0.6"/>
      </Column>
    </Repeat>
  </Grid>
</Canvas>)";

struct Stage
{
    Ref<Object> Make(std::string_view xml) { return engine.content.ParseTemplate(xml, "Frames.cpp").Instantiate(); }

    /// Every tile gets a picture of its own. Gives the number of widgets.
    double MakeTiles(int count)
    {
        canvas = Make(Strings::Replace(std::string(Tiles), "COUNT", std::to_string(count)));
        // Each image gets a texture object of its own, even if two colours should coincide, so
        // that no two tiles share one.
        for (const Ref<Image>& image : canvas->GetComponentsInChildren<Image>())
            image->SetTexture(Texture::FromBitmap(Bitmap(128, 128, {Rng().Value(), Rng().Value(), 1, 1})));
        return static_cast<double>(canvas->GetComponentsInChildren<Widget>().size());
    }

    /// Reading the frame back makes the driver finish it.
    void MeasureDrawing(benchmark::State& state)
    {
        // Only the drawing benchmarks come here; the ones that just step the engine never open a
        // window.
        engine.OpenWindow({.offscreen = true});
        const auto frame = [this] {
            engine.Step(1.0 / 60);
            engine.Draw();
            benchmark::DoNotOptimize(engine.GetRenderer()->ReadFrame());
        };
        // One frame goes ahead of the timing, so that work done only on the first drawing stays
        // out of the figures.
        frame();
        for ([[maybe_unused]] const auto run : state)
            frame();
        // Read once after the loop and set as plain counters, so they are neither summed nor
        // averaged over the iterations.
        state.counters["drawCalls"] = engine.GetRenderer()->Stats().drawCalls;
        state.counters["triangles"] = engine.GetRenderer()->Stats().triangles;
    }

    Ref<Object> canvas;
    // Declared before the engine, whose initializer takes its path. Members are destroyed in
    // reverse, so the folder also outlasts the engine.
    Testing::TemporaryFolder data;
    Engine engine{
        {.contentFolder = Testing::ContentFolder(), .dataFolder = data.Path(), .wallClock = [] { return 0; }}};
};

void IdleWidgets(benchmark::State& state)
{
    Stage stage;
    // 334 tiles of six widgets come to 2,004. The counter shows how many were really found under
    // the canvas.
    state.counters["widgets"] = stage.MakeTiles(334);
    // The first step after the tiles are made is left out of the timing. Each step is told that a
    // sixtieth of a second has passed, however long it really took.
    stage.engine.Step(1.0 / 60);
    for ([[maybe_unused]] const auto run : state)
        stage.engine.Step(1.0 / 60);
}

/// One label of the 2,000 widgets changes in every frame, and the frame is laid out as it would be for drawing.
void OneChangeAmongWidgets(benchmark::State& state)
{
    Stage stage;
    state.counters["widgets"] = stage.MakeTiles(334);
    const std::vector<Ref<Text>> labels = stage.canvas->GetComponentsInChildren<Text>();
    // Two labels in each of 334 tiles make 668, so index 334 is taken, from the middle of the
    // list. The reference points into the vector, which must therefore stay unchanged during the
    // loop.
    const Ref<Text>& label = labels.at(labels.size() / 2);
    stage.engine.Step(1.0 / 60);
    int count = 0;
    for ([[maybe_unused]] const auto run : state)
    {
        // The count goes up before the remainder is taken, giving 1 to 99, then 0, then 1 again.
        // Two frames running never set the same text, so each one brings a real change.
        label->SetText(fmt::format("Level {}", ++count % 100));
        stage.engine.Step(1.0 / 60);
        benchmark::DoNotOptimize(label->Size());
    }
}

void DrawnWidgets(benchmark::State& state)
{
    Stage stage;
    state.counters["widgets"] = stage.MakeTiles(50);
    stage.MeasureDrawing(state);
}

void IdleFighter(benchmark::State& state)
{
    Stage stage;
    stage.Make(Files::Read(Testing::SourceFolder() / "tests/engine/gallery/Stage.xml"));
    for ([[maybe_unused]] const auto run : state)
        stage.engine.Step(1.0 / 60);
}

void DrawnGallery(benchmark::State& state)
{
    Stage stage;
    for (const char* file : {"Gallery.xml", "Stage.xml"})
        stage.Make(Files::Read(Testing::SourceFolder() / "tests/engine/gallery" / file));
    stage.MeasureDrawing(state);
}

BENCHMARK(IdleWidgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneChangeAmongWidgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleFighter)->Unit(benchmark::kMicrosecond);
// The CPU time is that of the whole process, so work on threads other than this one is counted
// too, while the wall clock decides how many iterations are run.
BENCHMARK(DrawnWidgets)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(DrawnGallery)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}
}

BENCHMARK_MAIN();
