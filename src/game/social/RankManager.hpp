#pragma once

#include "game/core/Manager.hpp"
#include "records/DateTime.hpp"
#include "records/RankData.hpp"

namespace Ferrowind
{
/// Fetches the boards of the half-year seasons, keeps the latest pages for the screens, and counts down to the next
/// season. It shows no dialogs.
class RankManager : public Manager<RankManager>
{
public:
    /// Empty when it could not be had.
    using Page = std::optional<RankData>;

    void Initialize() {}

    /// One league of the season in which `date` lies. Afterwards `OnSeasonRank` is raised.
    Task<Page> GetSeasonRank(std::string avatarId, DateTime date, int page);
    /// The same for a belt's board, with `OnBeltRank`.
    Task<Page> GetBeltRank(std::string avatarId, DateTime date, std::string belt, int page);

    /// Asks for the current avatar's standing in the running season, without waiting for it.
    void RefreshSeasonRank();

    /// The ids of the badges that finished seasons have brought, each told once; empty after a failure.
    static Task<std::vector<std::string>> UpdateRankBadges();

    /// The latest page of the running season that came for the then current avatar.
    const Page& LastSeasonRank() const { return lastSeasonRank; }
    /// Empty while a request runs, and after one that failed.
    const Page& LastBeltRank() const { return lastBeltRank; }

    // Zero or empty until the first page has come.

    /// Milliseconds left.
    std::int64_t NextSeasonTime() const;
    /// Its start, in milliseconds since 1970.
    std::int64_t NextSeasonDate() const { return nextSeasonDate; }
    const std::string& NextSeasonName() const { return nextSeasonName; }

private:
    Routine RefreshCR(std::string avatarId);
    Task<Page> GetStaticRank(std::string avatarId, DateTime date, std::string board, int page);
    Task<bool> GetTimeToNextSession();

    Page lastSeasonRank;
    Page lastBeltRank;
    DateTime nextSeasonStart; ///< On the game's copy of the server's clock.
    std::int64_t nextSeasonDate = 0;
    std::string nextSeasonName;
};
}
