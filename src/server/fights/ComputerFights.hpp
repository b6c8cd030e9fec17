#pragma once

#include "fight/replay/ComputerFight.hpp"
#include "server/dispatch/Call.hpp"

/// The server's side of fights against the computer: it deals them as the game does, from the seed that it gave the
/// fight, and plays each reported fight again to learn what it came to.
namespace Ferrowind::Server::ComputerFights
{
/// The rules and catalogues as a fight reads them.
MatchTables Tables(const GameData& data);
MatchTables Tables(const Call& call);

/// Whom the computer puts up against the calling account's avatar in a fight of this kind that is opened now.
ComputerOpponent Opponent(Call& call, const AvatarData& avatar, TypeMatch type);

/// The avatar and the deck with which an account's avatar fights, as its game holds them.
FightCorner PlayerCorner(Database& store, const GameData& data, const AccountId& account, std::string_view characterId);
/// The same for the calling account.
FightCorner PlayerCorner(Call& call, std::string_view characterId);

/// Plays a fight from the fighters as the store holds them, with the catalogues of the running server.
template <class T>
using Play = std::function<std::optional<T>(Database& store, const GameData& data)>;

/// Plays a fight again on a thread of the quick work, so that the core goes on with other calls: the play reads what
/// it needs, such as the fighters, from the store as it stands when it begins, and may be refused as a function is.
/// One at a time for an account. The call runs again with the result once it is known, and by then another fight may
/// have been opened in its place: a result is taken only for the fight that it was played for, which `fight` names.
/// `make` makes the play only while it is still to be played, and not when the call has its result.
std::optional<std::string> PlayAwayText(Call& call, std::string_view fight,
                                        const std::function<Play<std::string>()>& make);

template <class T>
std::optional<T> PlayAway(Call& call, std::string_view fight, const std::function<Play<T>()>& make)
{
    const std::optional<std::string> text = PlayAwayText(call, fight, [&make]() -> Play<std::string> {
        return [play = make()](Database& store, const GameData& data) -> std::optional<std::string> {
            const std::optional<T> result = play(store, data);
            return result ? std::optional(ToJsonText(*result)) : std::nullopt;
        };
    });
    return text ? std::optional(FromJson<T>(ParseJson(*text))) : std::nullopt;
}

/// The same with a play that costs next to nothing to make.
template <class T>
std::optional<T> PlayAway(Call& call, std::string_view fight, Play<T> play)
{
    return PlayAway<T>(call, fight, std::function<Play<T>()>([&play] { return std::move(play); }));
}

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

/// A fight against the computer as the game reported it: whom the computer put up, and the rounds played.
struct Report
{
    ComputerOpponent opponent;
    std::vector<PlayedRound> rounds;
};

/// Plays the reported rounds again. Nothing when they cannot have been played in that fight, or not since it was
/// opened, in the time that the game takes to show them. The outcome comes without the cards and the showing of each
/// round. `read` reads the report only while the fight is still to be played.
std::optional<FightOutcome> Replay(Call& call, const std::string& characterId, TypeMatch type, const FightDice& dice,
                                   bool surrendered, DateTime openedAt, const std::function<Report()>& read);
}
