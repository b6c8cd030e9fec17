/*
 * Stores one row for each avatar and season: the tally as JSON, and beside it the belt and a merit
 * number by which the boards are sorted. A change reads the running season's tally, alters it and
 * writes the whole row back through Save, which also hands the tally to the server's cache.
 * Triggers keep a count of avatars by score in step with those rows, and CountAhead uses it to
 * find a place without walking the whole board. Pages and single rows sort alike, by merit and
 * then by avatar id, so both give an avatar the same rank.
 */
#include "server/ranks/Standings.hpp"

#include "records/AccountRules.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Standings
{
namespace
{
// A season is written as 20261. Of two avatars with the same merit, the older ranks higher. The scores table counts
// the avatars with each score, so that a place is found by counting one by one only those with the same score.
const RegisterSchema schema("standings", {R"(
    CREATE TABLE standings (
        avatar_id TEXT NOT NULL REFERENCES avatars ON DELETE CASCADE,
        season INTEGER NOT NULL,
        belt INTEGER NOT NULL,
        merit INTEGER NOT NULL,
        tally TEXT NOT NULL,
        PRIMARY KEY (avatar_id, season)) STRICT, WITHOUT ROWID;
    CREATE INDEX standings_by_merit ON standings (season, merit DESC, avatar_id);
    CREATE INDEX standings_by_belt ON standings (season, belt, merit DESC, avatar_id))",
                                          R"(
    CREATE TABLE standings_scores (
        season INTEGER NOT NULL,
        belt INTEGER NOT NULL,
        score INTEGER NOT NULL,
        avatars INTEGER NOT NULL CHECK (avatars >= 0),
        PRIMARY KEY (season, belt, score)) STRICT, WITHOUT ROWID;
    INSERT INTO standings_scores SELECT season, belt, merit >> 39, count(*) FROM standings GROUP BY 1, 2, 3;
    CREATE TRIGGER standings_entered AFTER INSERT ON standings BEGIN
        INSERT INTO standings_scores VALUES (new.season, new.belt, new.merit >> 39, 1)
            ON CONFLICT DO UPDATE SET avatars = avatars + 1;
    END;
    CREATE TRIGGER standings_left AFTER DELETE ON standings BEGIN
        UPDATE standings_scores SET avatars = avatars - 1
            WHERE season = old.season AND belt = old.belt AND score = old.merit >> 39;
    END;
    CREATE TRIGGER standings_moved AFTER UPDATE OF season, belt, merit ON standings BEGIN
        UPDATE standings_scores SET avatars = avatars - 1
            WHERE season = old.season AND belt = old.belt AND score = old.merit >> 39;
        INSERT INTO standings_scores VALUES (new.season, new.belt, new.merit >> 39, 1)
            ON CONFLICT DO UPDATE SET avatars = avatars + 1;
    END)",
                                          // A fight that leaves the score as it was moves no count.
                                          R"(
    DROP TRIGGER standings_moved;
    CREATE TRIGGER standings_moved AFTER UPDATE OF season, belt, merit ON standings
        WHEN new.season != old.season OR new.belt != old.belt OR new.merit >> 39 != old.merit >> 39 BEGIN
        UPDATE standings_scores SET avatars = avatars - 1
            WHERE season = old.season AND belt = old.belt AND score = old.merit >> 39;
        INSERT INTO standings_scores VALUES (new.season, new.belt, new.merit >> 39, 1)
            ON CONFLICT DO UPDATE SET avatars = avatars + 1;
    END)"});
// The SQL above spells the shift out as a number, and stored merits were packed with it. Changing
// the constant alone would leave both behind, so it takes a new schema step that rewrites the
// merits and counts the scores again.
static_assert(Tally::scoreShift == 39, "the store's scores are counted with this shift");

int Key(Season season)
{
    // The first half of 2026 becomes 20261. With a half of one digit, later seasons have greater
    // keys, which FinishedSeasons relies on when it compares them and takes them apart again.
    return season.year * 10 + season.half;
}

Tally Load(Database& db, Season season, std::string_view characterId)
{
    // An avatar without a row for the season gets an empty tally, so a caller cannot tell the two
    // apart here.
    return db.One<Tally>("SELECT tally FROM standings WHERE avatar_id = ? AND season = ?", characterId, Key(season))
        .value_or(Tally());
}

/// The current season's tally of an avatar whose fights count, which is read again at its next fight; nothing before
/// the avatar's first of the season.
std::optional<Tally> LoadCurrent(Call& call, std::string_view characterId)
{
    // The row is read each time, and its text goes to the cache together with the id. An absent
    // row gives nothing rather than an empty tally, because the callers pass that difference on to
    // Save as `stored`.
    std::optional<std::string> text = call.db.One<std::string>(
        "SELECT tally FROM standings WHERE avatar_id = ? AND season = ?", characterId, Key(Season::At(call.now)));
    return text ? std::optional(call.server.tallies.Read(std::string(characterId), std::move(*text))) : std::nullopt;
}

/// `stored` says whether the season's row is there already.
void Save(Call& call, std::string_view characterId, const Tally& tally, bool stored,
          std::optional<int> knownLevel = std::nullopt)
{
    // An avatar that is not found counts as level 1.
    const int level =
        knownLevel ? *knownLevel : call.db.One<int>("SELECT lv FROM avatars WHERE id = ?", characterId).value_or(1);
    const auto earned =
        std::ranges::count_if(Boards::belts, [&](const auto& belt) { return belt.firstLevel <= level; });
    // The count of belts already reached, less one, is the index of the present belt, which holds
    // while the belts are listed by rising first level. With three reached the index is 2; a level
    // below the first belt still gives 0.
    const std::int64_t belt = std::max<std::int64_t>(earned - 1, 0);
    // The statement binds this text before the cache takes it over by move, so the cache has to
    // come last.
    std::string text = ToJsonText(tally);
    // Updating a row that is there costs less than an insert that finds it.
    if (stored)
        call.db.Run("UPDATE standings SET belt = ?, merit = ?, tally = ? WHERE avatar_id = ? AND season = ?", belt,
                    tally.Merit(), text, characterId, Key(Season::At(call.now)));
    else
        call.db.Run("INSERT INTO standings VALUES (?, ?, ?, ?, ?) ON CONFLICT DO UPDATE "
                    "SET belt = excluded.belt, merit = excluded.merit, tally = excluded.tally",
                    characterId, Key(Season::At(call.now)), belt, tally.Merit(), text);
    // A tally holds whole numbers only, which read back as they were written.
    call.server.tallies.Keep(std::string(characterId), std::move(text), tally);
}

/// Those with a higher score are counted by score, and those with the same score one by one.
int CountAhead(Database& db, Season season, Belt belt, std::int64_t merit, std::string_view characterId)
{
    // Three groups that do not overlap are added: the avatars with a higher score, those with the
    // same score but a higher merit, and those with the same merit but a smaller id. The second
    // query asks the same within one belt.
    constexpr Sql ofAll =
        "SELECT (SELECT coalesce(sum(avatars), 0) FROM standings_scores WHERE season = ?1 AND score > ?4) + "
        "(SELECT count(*) FROM standings WHERE season = ?1 AND merit > ?2 AND merit < ?5) + "
        "(SELECT count(*) FROM standings WHERE season = ?1 AND merit = ?2 AND avatar_id < ?3)";
    constexpr Sql ofBelt =
        "SELECT (SELECT coalesce(sum(avatars), 0) FROM standings_scores "
        "WHERE season = ?1 AND belt = ?6 AND score > ?4) + "
        "(SELECT count(*) FROM standings WHERE season = ?1 AND belt = ?6 AND merit > ?2 AND merit < ?5) + "
        "(SELECT count(*) FROM standings WHERE season = ?1 AND belt = ?6 AND merit = ?2 AND avatar_id < ?3)";
    const std::int64_t score = merit >> Tally::scoreShift;
    // For a score of 5, the merits from 5 << 39 up to but not including 6 << 39 share that score.
    // This is the open upper end, which keeps avatars already counted by score out of the second
    // group.
    const std::int64_t nextScore = (score + 1) << Tally::scoreShift;
    // The query adds up aggregates and so gives exactly one row, even for an empty season.
    return *(belt ? db.One<int>(ofBelt, Key(season), merit, characterId, score, nextScore, belt)
                  : db.One<int>(ofAll, Key(season), merit, characterId, score, nextScore));
}
}

int Score(Call& call, std::string_view characterId)
{
    return LoadCurrent(call, characterId).value_or(Tally()).score;
}

int AddScore(Call& call, std::string_view characterId, int amount)
{
    const std::optional<Tally> stored = LoadCurrent(call, characterId);
    Tally tally = stored.value_or(Tally());
    // A loss stops at zero: with a score of 30 and an amount of -50 the change is -30, which is
    // also what the caller gets back. The row is saved even when the change is 0, so an avatar
    // without one enters the board here.
    const int change = std::max(amount, -tally.score);
    tally.score += change;
    Save(call, characterId, tally, stored.has_value());
    return change;
}

void CountFight(Call& call, std::string_view characterId, const FightReport& report, int points,
                std::optional<int> level)
{
    const std::optional<Tally> stored = LoadCurrent(call, characterId);
    Tally tally = stored.value_or(Tally());
    // The level that the caller knows, if any, goes on to Save, which then need not read the
    // avatar.
    tally.Count(call.rules, report, points);
    Save(call, characterId, tally, stored.has_value(), level);
}

std::vector<RankAvatarData> Page(Database& db, Season season, Belt belt, int page)
{
    constexpr Sql ofAll = "SELECT avatar_id FROM standings WHERE season = ? "
                          "ORDER BY merit DESC, avatar_id LIMIT ? OFFSET ?";
    constexpr Sql ofBelt = "SELECT avatar_id FROM standings WHERE season = ? AND belt = ? "
                           "ORDER BY merit DESC, avatar_id LIMIT ? OFFSET ?";
    // The same number serves as the offset and as the rank before the first row. If a page held 20
    // rows, page 3 would skip 40 and its first row would get rank 41.
    int rank = (page - 1) * Boards::pageSize;
    std::vector<RankAvatarData> rows;
    for (const std::string& id : belt ? db.All<std::string>(ofBelt, Key(season), belt, Boards::pageSize, rank)
                                      : db.All<std::string>(ofAll, Key(season), Boards::pageSize, rank))
        rows.emplace_back(Describe(db, id, Load(db, season, id), ++rank)).inResult = true;
    return rows;
}

std::optional<RankAvatarData> RowOf(Database& db, Season season, Belt belt, std::string_view characterId)
{
    // Without a belt, the coalesce compares the column with itself, so a row on any belt passes.
    const auto tally =
        db.One<Tally>("SELECT tally FROM standings WHERE avatar_id = ? AND season = ? AND belt = coalesce(?, belt)",
                      characterId, Key(season), belt);
    if (!tally)
        return std::nullopt;
    // The rank is the number of avatars ahead plus one, so the first has rank 1.
    return Describe(db, characterId, *tally, CountAhead(db, season, belt, tally->Merit(), characterId) + 1);
}

std::vector<Season> FinishedSeasons(Call& call)
{
    std::vector<Season> seasons;
    // In SQLite a CROSS JOIN keeps the written order of the tables, so the search starts from the
    // account's avatars and looks up their standings by primary key. Several avatars may share a
    // season, hence the DISTINCT. The strict comparison leaves out the running season.
    for (const int key : call.db.All<int>("SELECT DISTINCT season FROM avatars CROSS JOIN standings ON avatar_id = id "
                                          "WHERE account_id = ? AND season < ? ORDER BY season",
                                          call.account, Key(Season::At(call.now))))
        seasons.push_back({key / 10, key % 10});
    return seasons;
}

RankAvatarData Describe(Database& db, std::string_view characterId, const Tally& tally, int rank)
{
    // The avatar must exist: without a row, `value()` throws. The name inside the avatar's content
    // is preferred, and the column is used when there is none.
    const auto [account, displayName, avatarName, level] =
        db.One<std::tuple<AccountId, std::string, std::string, int>>(
              "SELECT account_id, display_name, coalesce(content ->> 'dn', name), lv "
              "FROM avatars JOIN accounts ON accounts.id = account_id WHERE avatars.id = ?",
              characterId)
            .value();
    // The display name carries the country as well, so it is split into the country and the bare
    // name.
    const std::string country = AccountRules::CountryOf(displayName);
    return {.userId = account,
            .userName = AccountRules::WithoutCountry(displayName),
            .userCountry = country,
            .avatarId = std::string(characterId),
            .avatarName = avatarName,
            .avatarLevel = level,
            .country = country,
            .score = tally.score,
            .rank = rank,
            .matches = tally.matches,
            .statistics = tally.statistics};
}
}
