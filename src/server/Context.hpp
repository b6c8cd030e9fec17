#pragma once

#include "base/Random.hpp"
#include "records/data/GameData.hpp"
#include "server/Settings.hpp"
#include "server/accounts/FailureBrake.hpp"
#include "server/accounts/SourceQuota.hpp"
#include "server/fights/Pairings.hpp"
#include "server/push/PushHub.hpp"
#include "server/store/Database.hpp"
#include "server/store/ParsedCache.hpp"

#include <unordered_set>

namespace Ferrowind
{
struct AvatarEffectData;
}

namespace Ferrowind::Server
{
struct PlayerState;
struct Tally;

/// All that a server takes from outside, so that a test can run one on its own clock and seed.
struct Setup
{
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    Settings settings;
    std::shared_ptr<const GameData> data; ///< Read from the content folder when null.
    std::function<DateTime()> clock;
    std::uint64_t seed = 0;
    bool disposable = false; ///< Trades safety for speed: weak password hashes, and no waiting for the disk.
};

/// What the functions and channels of one server share. Only the server's core touches it, one thing at a time, but
/// for the calls that run beside the core, which read the pairings and the parsed documents, both of which lock.
struct Context : Setup
{
    explicit Context(Setup setup);

    Database db;
    Random random;
    PushHub push;
    FailureBrake passwordFailures;
    SourceQuota strangersGuesses{std::chrono::hours(1)};   ///< By a share of the addresses that they try.
    SourceQuota lettersToAddresses{std::chrono::hours(1)}; ///< By account, and by network and address.
    std::unordered_set<std::string> recentPlaces;          ///< Accounts and the networks that they were opened from.
    SourceQuota newAccounts{std::chrono::hours(1)};
    SourceQuota firstAccounts{std::chrono::hours(1)}; ///< By network.
    SourceQuota newAccountsInAll{std::chrono::hours(1)};
    SourceQuota uploadedPictures{std::chrono::days(1)};
    ParsedCache<PlayerState> playerStates{playerStatesKept};
    ParsedCache<Tally> tallies{talliesKept};                        ///< Those of the season, by avatar.
    ParsedCache<AvatarEffectData> avatarEffects{avatarEffectsKept}; ///< By avatar.
    Pairings pairings;                                              ///< Filled by the relay, taken by the fights.

private:
    /// Each holds a few kilobytes.
    static constexpr std::size_t playerStatesKept = 4096;
    /// Each holds a few hundred bytes.
    static constexpr std::size_t talliesKept = 8192;
    /// Each holds a few hundred bytes.
    static constexpr std::size_t avatarEffectsKept = 8192;
};
}
