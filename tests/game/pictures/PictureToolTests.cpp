// The picture tool, run as an operator runs it.

#include "base/Files.hpp"
#include "engine/render/Camera.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/player/ProductManager.hpp"
#include "picture_generator/NFTGenerator.hpp"
#include "picture_generator/NFTThemes.hpp"
#include "protocol/Form.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
namespace
{
// Starts the tool with a data folder of its own for each run and works it through its buttons.
// Open has to come first, then Generate, and Watch waits for the run to end. Only then does a test
// look at pictures or uploads.
class PictureTool : public GameTest
{
protected:
    static constexpr std::string_view operatorKey = "an-operator's-own-key";
    // A deque grows without moving its elements, so the folder of an earlier run stays where it is
    // when Open adds another.
    std::deque<TemporaryFolder> folders;

    // The games end before their folders go.
    void TearDown() override
    {
        // The game belongs to the base class and would otherwise outlive the folders, which are
        // members of this one. It is therefore released here, after the base has done its own
        // part.
        GameTest::TearDown();
        game.reset();
    }

    /// Virtual time races ahead while the worker waits for a core.
    static constexpr double runTimeout = 36000;

    /// As the operator sets it up: the same key for theme pictures in the tool's settings and in the server's.
    void Open()
    {
        folders.emplace_back();
        const std::string setting = fmt::format("pictureUploadKey = \"{}\"\n", operatorKey);
        Files::Write(folders.back().Path() / "game.toml", setting);
        Files::Write(folders.back().Path() / "server.toml", setting);
        Start({.dataFolder = folders.back().Path()}).GetEngine().scene.Load(NFTGenerator::sceneName);
        game->Wait(0.02);
        EXPECT_FALSE(game->Find("Generate"));
        // The condition acts as well as checks: it taps on every pass, because the second dialog
        // only comes after the first has been accepted. A new folder has no stored consent, so
        // this happens at each Open.
        Await("start-up", [&] {
            game->Tap("Accept"); // The terms, and then the privacy policy.
            return game->Find("Generate").has_value();
        });
        EXPECT_EQ(game->SceneName(), NFTGenerator::sceneName);
    }

    void Generate(std::string_view theme)
    {
        Tap("Theme");
        Tap(theme);
        Tap("Generate");
    }

    /// Waits for the run's end, and gives each different avatar that it showed as "<id> <hair> <colour>".
    std::set<std::string> Watch(int combinations, int created)
    {
        std::set<std::string> seen;
        // Both numbers must match for the wait to end. With 50 and 25, half of the combinations
        // were tried but gave no picture.
        const std::string end = fmt::format("Combining Complete {}\nCreating Complete {}", combinations, created);
        const Ref<Text> status = Scene::Current().Find("statusText").As<Text>();
        // The tool shows its avatars one after another, so they are gathered at every check and
        // the set drops repeats. A model counts only once it has data and its head has children,
        // which leaves out those still being built.
        const auto hasEnded = [&] {
            for (const auto& model : Scene::Current().FindAll<CharacterMPHelper>())
                if (const AvatarPtr& data = model->GetAvatarData(); data && model->HeadContainer()->ChildCount() > 0)
                    seen.insert(fmt::format("{} {} {}", data->content.id, data->content.iv.at(0)->itemId,
                                            data->content.iv.at(0)->content.cl));
            return status->GetText() == end;
        };
        Await(end, hasEnded, runTimeout);
        return seen;
    }

    static Ref<NFTBaseTheme> Theme() { return Scene::Current().FindFirst<NFTGenerator>()->Theme(); }

    WebResponse Fetch(Future<WebResponse> reply)
    {
        // The future is passed as a parameter, which the coroutine keeps in its own frame. A
        // capture would belong to the temporary lambda and be gone when the coroutine resumes.
        return Run([](Future<WebResponse> pending) -> Task<WebResponse> { co_return co_await pending; }(reply));
    }

    std::optional<std::string> Upload(const TexturePtr& picture, const std::string& type, const std::string& folder)
    {
        // The outer optional tells whether the callback has come, the inner one whether the upload
        // gave an address. A refusal is thus an outer value with nothing inside.
        std::optional<std::optional<std::string>> outcome;
        Theme()->UploadImage(picture, type, folder,
                             [&](std::optional<std::string> address) { outcome.emplace(address); });
        Await("the upload", [&] { return outcome.has_value(); });
        return *outcome;
    }
};
}

TEST_F(PictureTool, BothThemesBuildAndDressAllTheirAvatars)
{
    Open();
    Generate("Halloween");
    // The choice of theme is out of reach while one is at work, and comes back once None has been
    // chosen.
    EXPECT_FALSE(game->Find("Theme"));
    // The 50 pictures are 10 avatars before 5 backgrounds. The background is not part of what
    // Watch notes, so 10 entries remain; in the same way the 450 of the other theme come down to
    // 90.
    const std::set<std::string> halloween = Watch(50, 50);
    EXPECT_EQ(halloween.size(), 10u) << "the five backgrounds share their avatars";
    EXPECT_THAT(halloween, testing::IsSupersetOf({"a_m_l_1_6 hairmale1 #362F2F", "a_f_l_1_6 hairfemale5 #362F2F"}));
    Inspect("picture-tool");

    Generate("Test");
    const std::set<std::string> test = Watch(450, 450);
    EXPECT_EQ(test.size(), 90u);
    EXPECT_TRUE(test.contains("a_f_s_3 hairfemale2 #362F2F"));
    game->Wait(0.1);
    EXPECT_EQ(Scene::Current().FindAll<CharacterMPHelper>().size(), 1u);

    Generate("None");
    EXPECT_FALSE(Theme());
    EXPECT_TRUE(game->Find("Theme"));
}

TEST_F(PictureTool, WhatCannotBeBuiltIsSkippedAndQuittingInMidRunIsClean)
{
    Open();
    // Takes avatars out of the catalogue that the theme counts on. Of 50 combinations 25 can then
    // not be built, and each must leave one warning instead of stopping the run.
    std::erase_if(ProductManager::Instance()->avatarCatalog,
                  [](const AvatarPtr& avatar) { return avatar->content.gd == 1; });
    Generate("Halloween");
    Watch(50, 25);
    EXPECT_THAT(game->TakeWarnings(), testing::Contains(testing::HasSubstr("NFTHalloweenTheme: skipped")).Times(25));

    // At once, while the worker is probably still at work, and then among the avatars.
    for (const double seconds : {0.02, 0.5})
    {
        Generate("Test");
        game->Wait(seconds);
        // Starts another game while the run is still going, so the worker and the half-built
        // avatars have to be wound up in the middle of their work.
        Open();
    }
}

TEST_F(PictureTool, ACaptureShowsTheAvatarAndOnlyAPlainSignedUploadIsStored)
{
    Open();
    Generate("Halloween");
    Watch(50, 50);
    game->Shot(game->DataFolder() / "opens-the-window.png");
    const TexturePtr picture = Run(Theme()->GetTexture());
    ASSERT_EQ(picture->Size(), Vec2(960, 1080));
    const Bitmap pixels = picture->Pixels();
    // The avatar's body is opaque and the margin clear, so the capture has no background in it.
    EXPECT_EQ(pixels.At(480, 400).a, 1);
    EXPECT_EQ(pixels.At(20, 400).a, 0);

    const std::optional<std::string> address = Upload(picture, "halloween", "run-1");
    ASSERT_TRUE(address);
    EXPECT_THAT(*address, testing::MatchesRegex("/_dodu/upload/nft/halloween/run-1/[0-9]{13}\\.jpg"));
    EXPECT_EQ(Fetch(HttpUtil::Get(*address)).body, picture->EncodeJpeg());

    // Neither the type nor the folder may change the path the picture is stored under. Each
    // refusal leaves one warning, which makes the two expected below.
    EXPECT_FALSE(Upload(picture, "..", "run-1"));
    EXPECT_FALSE(Upload(picture, "halloween", "a/b"));
    EXPECT_THAT(game->TakeWarnings(), testing::Contains(testing::HasSubstr("upload picture fail")).Times(2));

    const std::string jpeg = picture->EncodeJpeg();
    const std::string key = game->GetServices().Settings().pictureUploadKey;
    const auto post = [](const std::string& bytes, const std::string& fileName, const std::string& password) {
        return Form{{{"file", bytes, fileName, "image/jpg"}, {"key", password}, {"type", "a"}, {"folder", "b"}}}.Post(
            "/_dodu/upload_nft_picture.php");
    };
    // Begins and ends as a real picture does, so that its size is what gives it away.
    const std::string oversized = jpeg + std::string(600'000, ' ') + jpeg;
    // Each request has one thing wrong: no sign-in, a wrong key, a file name that climbs out of
    // its folder, content that is no picture, too many bytes, and a key that is meant for other
    // uploads.
    for (const auto& reply :
         {HttpUtil::Send(post(jpeg, "1.jpg", key)), HttpUtil::SendSignedIn(post(jpeg, "1.jpg", "guess")),
          HttpUtil::SendSignedIn(post(jpeg, "../1.jpg", key)), HttpUtil::SendSignedIn(post("<html>", "1.jpg", key)),
          HttpUtil::SendSignedIn(post(oversized, "1.jpg", key)),
          HttpUtil::SendSignedIn(post(jpeg, "1.jpg", game->GetServices().Settings().uploadKey))})
        EXPECT_THAT(Fetch(reply).body, testing::StartsWith("Error"));
    // All the requests aimed at this folder, so nothing may be found there.
    EXPECT_EQ(Fetch(HttpUtil::Get("/_dodu/upload/nft/a/b/1.jpg")).status, 404);
}

TEST_F(PictureTool, ANameIsHandedOutOnlyOnce)
{
    Open();
    Tap("Theme");
    Tap("Test");
    const auto theme = Theme().As<NFTCombiningTheme>();
    // Keeps a copy of the generator's state. Putting it back before the second request repeats the
    // same draws, so a different name can only come from the first being remembered as taken.
    const Random sameLuck = Rng();
    const std::string first = Run(theme->GetName("g0"));
    Rng() = sameLuck;
    EXPECT_NE(Run(theme->GetName("g0")), first);
}
}
