/*
 * Checks what a camera sees, mostly by capturing a small picture and looking at single pixels. The
 * fixture's camera is orthographic with a green background, so green means that nothing was drawn
 * there. Tests that draw meshes or text call OpenWindow first, while those about mapping, order
 * and the list of visible items do without it. Seen takes its place in metres, and every call
 * captures anew, so a change to the scene shows in the next one.
 */
#include "engine/render/Camera.hpp"
#include "engine/render/Text3D.hpp"

#include "../EngineTest.hpp"
#include "Colors.hpp"
#include "TestModels.hpp"

namespace Ferrowind::Testing
{
namespace
{
/// Sees four metres by four around the origin.
struct CameraTest : EngineTest
{
    void OpenWindow() { engine.OpenWindow({.width = 160, .height = 90, .offscreen = true}); }

    Color Seen(float x, float y) const
    {
        // Four metres on 80 pixels make 20 to a metre, with the origin at (40, 40) and rows
        // counted downwards: (1, 1) is pixel (60, 20). Keep x and y between -2 and 2, short of the
        // edges, or the pixel falls outside the picture.
        return camera->Capture(80, 80).At(static_cast<int>(40 + 20 * x), static_cast<int>(40 - 20 * y));
    }

    Ref<Camera> camera =
        Make(R"(<Camera position="0 0 -5" orthographic="true" orthographicSize="2" background="#00FF00"/>)")
            ->GetComponent<Camera>();
};

TEST_F(CameraTest, MapsTheScreenToTheWorldAndMirrorsBehindItself)
{
    camera->orthographic = false;
    camera->fieldOfView = 90;
    // At 90 degrees the view reaches as far up as it is deep, so 5 m ahead the top edge is at y =
    // 5. The screen is 1920 by 1080, and 1500 lies 540 right of its middle, as far as the top lies
    // above it, so x is 5 too.
    EXPECT_LT(glm::distance(camera->ScreenToWorld({1500, 1080}, 5), {5, 5, 0}), 1e-4f);
    // A negative depth lies behind the camera, at z = -5 - 5, and there both x and y change sign.
    EXPECT_LT(glm::distance(camera->ScreenToWorld({1500, 1080}, -5), {-5, -5, -10}), 1e-4f);

    camera->GetObject().SetLocalEuler({20, 70, 0});
    // Turned about two axes, there and back must still give the same point and depth.
    EXPECT_LT(glm::distance(camera->WorldToScreen(camera->ScreenToWorld({300, 200}, 3)), {300, 200, 3}), 0.01f);
}

TEST_F(CameraTest, CapturesItsBackgroundWithoutAGraphicsDevice)
{
    // No window is open here, so the background must come without a renderer.
    EXPECT_THAT(Seen(0, 0), IsAbout(Green));
}

TEST_F(CameraTest, SeesOnlyItsLayersWhichChildrenInherit)
{
    OpenWindow();
    Make(R"(<Object layer="Avatar"><Quad position="1 1 0" color="#FF0000"/></Object>)");
    Make(R"(<Quad position="-1 -1 0" color="#0000FF"/>)");
    // Before layers is set, the camera also sees the quad that names no layer.
    EXPECT_THAT(Seen(-1, -1), IsAbout(Blue));

    camera->layers = {"Avatar"};
    // Without a background, what nothing covers comes out transparent instead of green.
    camera->background.reset();
    EXPECT_THAT(Seen(1, 1), IsAbout(Red));
    EXPECT_THAT(Seen(-1, -1), IsAbout(Color::Clear()));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstLiveOneInTheTree)
{
    const Ref<Object> holder = Make(R"(<Object><Camera name="Inner"/></Object>)");
    const Ref<Camera> inner = holder->GetComponentInChildren<Camera>();
    EXPECT_EQ(Camera::All(), (std::vector{camera, inner}));
    // Main goes by the order in the tree, not by age, as moving the holder to the front shows.
    EXPECT_EQ(Camera::Main(), camera);

    holder->SetAsFirstSibling();
    EXPECT_EQ(Camera::All(), (std::vector{inner, camera}));
    EXPECT_EQ(Camera::Main(), inner);

    inner->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camera);
    holder->SetActive(false);
    EXPECT_EQ(Camera::All(), std::vector{camera});
    holder->SetActive(true);
    holder->Destroy();
    // Destroy takes effect at the end of a frame, so one has to run before the list is read.
    Frames();
    EXPECT_EQ(Camera::All(), std::vector{camera});
}

TEST_F(CameraTest, SeesNothingThatLiesInTheUserInterface)
{
    Make(R"(<Quad color="#FF0000"/>)");
    Make(R"(<Canvas><Widget><Quad color="#0000FF"/></Widget></Canvas>)");
    // Two quads exist, but the one below the Canvas is not among the items.
    EXPECT_EQ(camera->MakeView({80, 80}).items.size(), 1);
}

TEST_F(CameraTest, OneThatStandsInAWorldBelowAWidgetSeesThatWorldAlone)
{
    OpenWindow();
    // Both groups stand at the same place, so it is the tree and not the distance that keeps the
    // blue quad out of the inner camera's picture. The white quad shares the camera's world but
    // not its layer.
    const Ref<Object> canvas = Make(R"(
        <Canvas>
          <Widget>
            <Object name="Stage" position="0 0 50">
              <Camera position="0 0 -5" main="false" orthographic="true" orthographicSize="2" background="#00FF00"
                      layers="Avatar"/>
              <Object layer="Avatar"><Quad position="1 1 0" color="#FF0000"/></Object>
              <Quad position="-1 1 0" color="#FFFFFF"/>
            </Object>
            <Object position="0 0 50" layer="Avatar"><Quad position="-1 -1 0" color="#0000FF"/></Object>
          </Widget>
        </Canvas>)");
    const Ref<Camera> inner = canvas->GetComponentInChildren<Camera>();
    const Bitmap seen = inner->Capture(80, 80);
    EXPECT_THAT(seen.At(60, 20), IsAbout(Red));
    EXPECT_THAT(seen.At(20, 20), IsAbout(Green)) << "not on its layers";
    EXPECT_THAT(seen.At(20, 60), IsAbout(Green)) << "in another world";
    EXPECT_TRUE(camera->MakeView({80, 80}).items.empty()) << "the scene's camera sees none of it";
}

TEST_F(CameraTest, ASkinFollowsItsBonesAndAGarmentItsWearers)
{
    OpenWindow();
    const Ref<Model> body = MakePuppet(Red);
    body->GetObject().Find("hips")->SetLocalPosition({1, 0, 0});
    body->GetObject().Find("arm")->SetLocalPosition({0, 1, 0});
    // The bones add up: hips 1 m along x and arm 1 m along y carry the square to (1, 1).
    EXPECT_THAT(Seen(1, 1), IsAbout(Red));

    const Ref<Model> garment = MakePuppet(Blue, body->GetObject());
    EXPECT_THAT(Seen(1, 1), IsAbout(Blue));
    // The garment's own bones still rest at the origin. Green there shows that it has let go of
    // them for the wearer's.
    EXPECT_THAT(Seen(0, 0), IsAbout(Green));

    // Put on another, it follows that one's bones at once.
    const Ref<Model> other = MakePuppet(Red);
    other->GetObject().Find("arm")->SetLocalPosition({-1, -1, 0});
    garment->GetObject().SetParent(other->GetObject());
    EXPECT_THAT(Seen(-1, -1), IsAbout(Blue));
    EXPECT_THAT(Seen(1, 1), IsAbout(Red));
    garment->GetObject().SetParent(nullptr);
    EXPECT_THAT(Seen(0, 0), IsAbout(Blue)) << "taken off, it hangs on its own bones";
    EXPECT_THAT(Seen(-1, -1), IsAbout(Red));
}

TEST_F(CameraTest, AModelFileIsATemplateWhoseInstancesOwnTheirMaterials)
{
    const Template fighter = engine.content.LoadTemplate("Models/Characters/SK_CH_IN_MA_Lean.glb");
    // Paints one instance red. The two made afterwards must not show it, which they would if
    // instances shared a material.
    fighter.Instantiate()->GetComponentInChildren<MeshRenderer>()->GetMaterial().color = Red;
    EXPECT_EQ(fighter.Instantiate()->GetComponentInChildren<MeshRenderer>()->GetMaterial().name, "body");
    EXPECT_NE(fighter.Instantiate()->GetComponentInChildren<MeshRenderer>()->GetMaterial().color, Red);
}

TEST_F(CameraTest, ATargetShowsUprightAmongTheWidgetsInTheSameFrame)
{
    OpenWindow();
    Make(R"(<Quad position="0 1 0" size="4 2" color="#FF0000"/>)");
    camera->target = Texture::RenderTarget(64, 64);
    // 1080 of the canvas's 1920 by 1080 units are 90 of the window's 160 by 90 pixels, so the
    // picture fills the height and column 5 lies beside it.
    Make(R"(<Canvas><Image width="1080" height="1080"/></Canvas>)")
        ->GetComponentInChildren<Image>()
        ->SetTexture(camera->target);
    engine.Draw();
    const Bitmap frame = engine.GetRenderer()->ReadFrame();
    // The quad covers y from 0 to 2, the upper half of what the camera sees. Red above green means
    // that the target is not upside down, and that it was filled before the widgets were drawn.
    EXPECT_THAT(frame.At(80, 20), IsAbout(Red));
    EXPECT_THAT(frame.At(80, 70), IsAbout(Green));
    EXPECT_THAT(frame.At(5, 45), IsAbout(ThemeColor("ink")));
}

TEST_F(CameraTest, TextInTheWorldReadsFromLeftToRightAndFollowsItsTextAndColour)
{
    OpenWindow();
    const auto text = Make(R"(<Text3D text="L" font="bold" size="4" color="#FF0000"/>)")->GetComponent<Text3D>();
    // An L has its stem at the left and its foot at the lower right. Mirrored, it would put red at
    // the upper right, where the last of these checks wants green.
    EXPECT_THAT(Seen(-0.6f, 1), IsAbout(Red));
    EXPECT_THAT(Seen(0.6f, -1.2f), IsAbout(Red));
    EXPECT_THAT(Seen(0.6f, 1), IsAbout(Green));

    text->SetText("T");
    text->color = Blue;
    // The bar of the T fills the corner that the L left empty, and the foot is gone.
    EXPECT_THAT(Seen(0.6f, 1), IsAbout(Blue));
    EXPECT_THAT(Seen(0.6f, -1.2f), IsAbout(Green));
}
}
}
