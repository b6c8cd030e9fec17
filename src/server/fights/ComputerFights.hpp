#pragma once

#include "fight/replay/ComputerFight.hpp"
#include "server/dispatch/Call.hpp"

/// The server's side of fights against the computer: it deals them as the game does, from the seed that it gave the
/// fight, and plays each reported fight again to learn what it came to.
namespace Ferrowind::Server::ComputerFights
{
/// The rules and catalogues as a fight reads them.
MatchTables Tables(const Call& call);

/// Whom the computer puts up against the calling account's avatar in a fight of this kind that is opened now.
ComputerOpponent Opponent(Call& call, const AvatarData& avatar, TypeMatch type);

/// The avatar and the deck with which the calling account's avatar fights, as its game holds them.
FightCorner PlayerCorner(Call& call, std::string_view characterId);

/// Where the rounds reported so far have brought a fight that goes on: what they showed, and the hand in play.
struct Reached
{
    std::vector<Pacing::ShownRound> shown;
    std::vector<std::string> hand;

    JSON_FIELDS(shown, hand)
};

/// Plays the rounds reported so far again. Nothing when they cannot have been played in that fight, or have ended it.
std::optional<Reached> ReplayUntil(Call& call, const std::string& characterId, TypeMatch type,
                                   const ComputerOpponent& opponent, const FightDice& dice,
                                   const std::vector<PlayedRound>& rounds);

/// Plays the reported rounds again. Nothing when they cannot have been played in that fight.
std::optional<FightOutcome> Replay(Call& call, const std::string& characterId, TypeMatch type,
                                   const ComputerOpponent& opponent, const FightDice& dice,
                                   const std::vector<PlayedRound>& rounds, bool surrendered);
}
