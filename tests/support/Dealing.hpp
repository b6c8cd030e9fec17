#pragma once

#include <string>

namespace Ferrowind::Testing
{
class Driver;

/// The id of a card given as "143", which is its family's first tier, or as "143_T1". Throws for no such card.
std::string CardIdOf(const std::string& card);

/// Makes the current avatar one that fights with the card, as a player who had risen to it would be: the level and
/// attribute points that it asks for, and that the cards which lead to its stance from standing ask for, those cards
/// owned and swapped into the hand by the server's own function. The game starts again from whatever it shows, before
/// and after, and goes to the home screen, having read it all as on any start. Throws, saying why, for a card that
/// cannot be reached so.
void ArmFor(Driver& game, const std::string& cardId);

/// Grants the current avatar experience by the server's own rule, up to `toGo` short of its next level, as fights
/// would have; the game starts again from whatever it shows, before and after, and goes to the home screen. Throws at
/// the top level, or when the avatar is that near already.
void NearLevelUp(Driver& game, int toGo);

/// From the home screen, spars by touch and plays each round towards the card's stance, until the card is in the hand
/// and the game waits for a card. A fight that ends first is left, and another begun; throws after a few.
void SparUntilDealt(Driver& game, const std::string& cardId);
}
