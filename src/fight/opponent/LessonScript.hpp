#pragma once

#include "fight/MatchManagerModel.hpp"
#include "fight/opponent/OpponentBuilder.hpp"
#include "records/Tutorial.hpp"

namespace Ferrowind
{
/// Steers the first fight and the lessons. They are ordinary fights, but between fixed avatars, with decks bent so
/// that the taught card leads where the lesson goes on, and against an opponent who plays along.
class LessonScript
{
public:
    LessonScript(const MatchTables& tables, Random& random, Tutorial lesson)
        : tables(tables), builder(tables, random), lesson(lesson)
    {
    }

    /// The player's avatar or the opponent's, still without a name.
    AvatarPtr Avatar(bool local, int body);

    CardList Deck(bool local, const AvatarData& avatar);

    /// The card that the opponent is to play now; null when the lesson does not care.
    static CardPtr OpponentCard(Tutorial lesson, const MatchManagerModel& opponent);

private:
    void Dress(AvatarData& avatar, bool local) const;

    MatchTables tables;
    OpponentBuilder builder;
    Tutorial lesson;
};
}
