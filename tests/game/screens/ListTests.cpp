// Lists of every length, read as drawn: a panel ends where what it holds ends.

#include "SocialScreenTest.hpp"
#include "server/ranks/Standings.hpp"
#include "support/Sight.hpp"

namespace Ferrowind::Testing
{
namespace
{
struct Length
{
    int rows;
    const char* language;
    glm::ivec2 size;
};

class Lists : public SocialScreenTest, public testing::WithParamInterface<Length>
{
protected:
    void SetUp() override
    {
        StartAsVeteran({.size = GetParam().size, .language = GetParam().language, .draws = WantsPictures()});
    }

    /// No panel on the screen has more room with nothing in it than about two of the screen's rows.
    void ExpectNoEmptyRoom(std::string_view screen)
    {
        constexpr float twoRows = 360;
        for (const std::string& fault : FindEmptyPanelRoom(twoRows))
            ADD_FAILURE() << screen << " with " << GetParam().rows << " rows: " << fault;
        // Nor does anything in it lie over the letters of another.
        const Ref<Object> body = Scene::Current().Root().Find("contentHolder")->Find("body");
        ASSERT_TRUE(body && body->AsWidget());
        for (const std::string& overlap : FindOverlaps(*body->AsWidget()))
            ADD_FAILURE() << screen << " with " << GetParam().rows << " rows: " << overlap;
        Inspect(fmt::format("list-{}-{}-{}-{}x{}", screen, GetParam().rows, GetParam().language, GetParam().size.x,
                            GetParam().size.y));
    }
};

TEST_P(Lists, EndWhereTheirRowsEndOnEverySocialScreenTheHistoryAndTheRankBoard)
{
    const int rows = GetParam().rows;
    std::vector<Other> others;
    others.reserve(static_cast<std::size_t>(rows));
    for (int number = 0; number < rows; ++number)
        others.push_back(AddPlayer(fmt::format("Rival {}", number), {fmt::format("Tigresa {}", number)}, true));
    OnServer([&](Server::Call& call) {
        const Server::FightReport win{TypeMatch::PVA, ResolutionMatch::Win, StateMatch::EndFinalized};
        for (const Other& other : others)
            Server::Standings::CountFight(call, other.avatars.front(), win, 500);
    });
    for (const Other& other : others)
        Run(Save(Fight(other, StateMatch::EndPoint, ResolutionMatch::Win)));

    Open(Screen::FriendScreen);
    ExpectNoEmptyRoom("friends");

    Open(Screen::OldCombatScreen);
    if (rows == 0)
    {
        // The message that the history is empty comes first.
        Tap("Close");
        Settle();
    }
    ExpectNoEmptyRoom("history");

    Open(Screen::RankScreen);
    ExpectNoEmptyRoom("rank");

    // The emotes and quick-chat texts that the player owns, whatever their number.
    Open(Screen::EmoteScreen);
    ExpectNoEmptyRoom("emotes");
    Open(Screen::ETextScreen);
    ExpectNoEmptyRoom("phrases");
}

INSTANTIATE_TEST_SUITE_P(, Lists,
                         testing::Values(Length{0, "en_US", {1280, 720}}, Length{1, "en_US", {1280, 720}},
                                         Length{12, "en_US", {1280, 720}}, Length{0, "pt_BR", {960, 720}},
                                         Length{1, "pt_BR", {960, 720}}, Length{2, "pt_BR", {960, 720}}),
                         [](const auto& info) {
                             return fmt::format("{}_{}_{}x{}", info.param.rows, info.param.language, info.param.size.x,
                                                info.param.size.y);
                         });
}
}
