/*
 * Fills an offscreen window from two XML files, sets a few widgets by hand, asks those of the
 * gallery for faults, and saves a picture of the frame.
 */
#include "../EngineTest.hpp"

#include "base/Files.hpp"

namespace Ferrowind
{
using GalleryTest = EngineTest;

TEST_F(GalleryTest, ShowsEveryWidgetWithoutAFault)
{
    engine.OpenWindow({.width = 1600, .height = 900, .offscreen = true});
    const Ref<Object> gallery = Make(Files::Read(Testing::SourceFolder() / "tests/engine/gallery/Gallery.xml"));
    Make(Files::Read(Testing::SourceFolder() / "tests/engine/gallery/Stage.xml"));
    Frames(30);
    Named<InputField>("name")->SetText("Player");
    Named<Dropdown>("select")->SetOptions({"Brasil"});
    // No release follows, so the pointer is still down when the picture is taken.
    Send(WindowEvent::Type::PointerDown, Named("pressed")->CanvasPosition());

    for (const Ref<Widget>& widget : gallery->GetComponentsInChildren<Widget>())
        EXPECT_EQ(widget->FindFault(), "") << widget->Name();

    engine.Draw();
    engine.GetRenderer()->ReadFrame().SavePng(Testing::PictureFolder() / "gallery.png");
    // Counts the calls of the Draw above, and so guards the batching.
    EXPECT_LE(engine.GetRenderer()->Stats().drawCalls, 30);
}
}
