/*
 * Checks how a banner surface takes turns, using the progress that it stores in the preferences
 * under banner-1. Each start restarts the game, holds the product catalogue and puts one quad with
 * a BannerHelper on the splash scene. The test then rewrites the stored progress between two
 * starts, and later refuses the picture files for a while to see the turns pause and go on.
 */
#include "engine/render/MeshRenderer.hpp"
#include "game/banners/Banners.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
namespace
{
using Fault = FaultyTransport::Fault;

class Banners : public GameTest
{
protected:
    /// Stays on the splash scene, which has no banners of its own.
    void StartWithSurface()
    {
        game->Restart();
        game->Fault("getProductCatalog", Fault::Hold, 1);
        surface = Content::Current()
                      .ParseTemplate("<Quad component='BannerHelper' id='1'/>", "Test.xml")
                      .Instantiate<MeshRenderer>();
    }

    static std::string Progress() { return Preferences::Current().GetString("banner-1"); }

    Ref<MeshRenderer> surface;
};
}

TEST_F(Banners, TakeTurnsGoOnWhereTheyLeftOffAndPauseWhenNoneCanBeHad)
{
    Start();
    StartWithSurface();
    Await("the second banner", [] { return Progress() == "12-3"; });
    ASSERT_TRUE(surface->GetMaterial().texture);

    // Written before the new start, since the surface takes up from the stored text: after 13-17
    // the turn passes to the first banner.
    Preferences::Current().SetString("banner-1", "13-17");
    StartWithSurface();
    Await("the first banner again", [] { return Progress() == "11-1"; }, 5);

    game->TakeWarnings();
    game->Fault("/files/assetsbr/", Fault::Refuse, 1000);
    game->Wait(25);
    EXPECT_EQ(game->TakeWarnings().size(), 4) << "the rest of this pass and one more";
    // The last picture stays up while none can be fetched.
    EXPECT_TRUE(surface->GetMaterial().texture);
    game->Fault("/files/assetsbr/", Fault::Refuse, 0);
    Await("the banners to come back", [] { return Progress() == "13-1"; }, 10);
}
}
