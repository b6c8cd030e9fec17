// The season's boards, and the badges that places bring and players show.

#include "server/avatars/Avatars.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/dispatch/Routes.hpp"
#include "server/ranks/Standings.hpp"
#include "server/social/Badges.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
constexpr int lastPage = 10'000;
// Places 1 to 20 each have a badge with their number; the places after them, up to
// placesWithBadge, share one.
constexpr int placesWithOwnBadge = 20;
constexpr int placesWithBadge = 100;

// The finished seasons whose badges an account has had.
const RegisterSchema schema("ranks", {R"(
    CREATE TABLE honoured_seasons (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        start INTEGER NOT NULL,
        PRIMARY KEY (account_id, start)) STRICT, WITHOUT ROWID)"});

// Turns the game's pair of year and label into a Season: 2024 with "s2" becomes {2024, 2}. Any
// other label, or a year outside 1 to 9999, is refused.
Season AskedSeason(Call& call)
{
    const int year = call.Arg<int>("year");
    const std::string label = call.Text("season");
    Require(year > 0 && year < 10'000 && (label == "s1" || label == "s2"), "invalid_season");
    return {year, label == "s1" ? 1 : 2};
}

// The season's board covers all belts and gives no belt. Any other name gives its position in
// Boards::belts, counted from 0, so the third entry gives 2. Reordering that array therefore
// changes what these numbers mean to Standings.
Standings::Belt BeltOf(std::string_view board)
{
    if (board == Boards::season)
        return std::nullopt;
    const auto belt = std::ranges::find(Boards::belts, board, &Boards::Belt::name);
    Require(belt != Boards::belts.end(), "invalid_board");
    return static_cast<int>(belt - Boards::belts.begin());
}

/// The asker's row comes along even when it lies on another page.
Json GetRank(Call& call)
{
    const Season season = AskedSeason(call);
    const auto boards = call.Arg<std::vector<std::string>>("boards");
    const int page = call.Arg<int>("page");
    // The argument is a list, but just one board is answered per call. This check also makes the
    // later calls of front() valid, as an empty list is refused.
    Require(boards.size() == 1, "invalid_board");
    Require(page >= 1 && page <= lastPage, "invalid_page");

    const Standings::Belt belt = BeltOf(boards.front());
    const std::string asker = call.OptionalArg<std::string>("avatar_id").value_or("");
    std::vector<RankAvatarData> rows = Standings::Page(call.db, season, belt, page);
    // The asker's row is added only if the page lacks it, so it never shows twice. It goes to the
    // end whatever its rank: an asker in place 900 stands last on page 1, so the rows are not
    // strictly in order of rank.
    if (std::ranges::count(rows, asker, &RankAvatarData::avatarId) == 0)
        if (const std::optional<RankAvatarData> own = Standings::RowOf(call.db, season, belt, asker))
            rows.push_back(*own);
    return Json::array({Json{{"board", boards.front()}, {"data", rows}}});
}

Json GetTimeToNextSession(Call& call)
{
    // The answer describes the season after the one that holds the present moment. Its start is
    // given both as the time left and as a date, and a first half of 2025 reads "2025 S1".
    const Season next = Season::At(call.now).Next();
    return {{"ns",
             {{"start", (next.Start() - call.now).count()},
              {"date", ToEpochMs(next.Start())},
              {"season", fmt::format("{} S{}", next.year, next.half)}}}};
}

// No row, a score of 0 or a place beyond 100 brings nothing. Place 20 brings "Badge_Rank_20",
// places 21 and 100 bring "Badge_Rank_TOP100", and place 101 brings none. A score of 0 is ruled
// out even when few players took part and its place is high.
std::optional<std::string> BadgeFor(const std::optional<RankAvatarData>& row)
{
    if (!row || row->score == 0 || row->rank > placesWithBadge)
        return std::nullopt;
    return row->rank <= placesWithOwnBadge ? fmt::format("Badge_Rank_{}", row->rank) : "Badge_Rank_TOP100";
}

Json UpdateRankBadges(Call& call)
{
    std::vector<std::string> granted;
    for (const Season season : Standings::FinishedSeasons(call))
    {
        // The insert is both the test and the mark: a row that exists already changes nothing, so
        // a repeated call skips the season and grants no badge twice. The mark is set even if no
        // avatar earned a badge.
        if (call.db.Changed("INSERT OR IGNORE INTO honoured_seasons VALUES (?, ?)", call.account, season.Start()) == 0)
            continue;
        // Only the season's overall board counts here, not those of the belts. Each avatar is
        // judged by itself, so one account can gain several badges from one season.
        for (const std::string& avatar : Avatars::IdsOf(call.db, call.account))
            if (const auto badge = BadgeFor(Standings::RowOf(call.db, season, std::nullopt, avatar)))
                granted.push_back(Badges::Grant(call, *badge).n);
    }
    return {{"data", granted}};
}

Json AvaliableBadges(Call& call)
{
    return Badges::Of(call.db, call.Text("PlayerId"));
}

Json InstallBadges(Call& call)
{
    // The answer is read back after installing, so the game sees what is stored rather than what
    // it sent.
    Badges::Install(call, call.Arg<std::vector<BadgeData>>("Badges"));
    return Badges::Of(call.db, call.account);
}

const RegisterFunctions functions({
    {"getTimeToNextSession", GetTimeToNextSession},
    {"updateRankBadgesMG", UpdateRankBadges},
    {"avaliableBadgesMG", AvaliableBadges},
    {"installBadgesMG", InstallBadges},
});

// GetRank is reached by a web path, which is why it is absent from the functions above.
const RegisterRoutes routes({WebApiRoute("/api/ranks/rank", GetRank)});
}
}
