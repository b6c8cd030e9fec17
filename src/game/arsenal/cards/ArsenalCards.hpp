#pragma once

#include "engine/Api.hpp"
#include "records/rules/CardRules.hpp"

namespace Ferrowind
{
/// What in a set of cards wants the player's attention.
struct CardNotices
{
    bool invalid = false;     ///< A card of the hand that the avatar may not use.
    bool upgrade = false;     ///< A card whose experience has reached its next level.
    bool tierUpgrade = false; ///< A card whose next tier can be unlocked.
};

/// The cards as the current avatar sees them now. Widgets ask again after every change, and keep only copies.
namespace ArsenalCards
{
/// A copy of a catalogue card with its family's progress, its level cap and all its flags.
CardPtr Look(std::string_view itemId);

/// The catalogue's families of a situation, whose tiers say whether they are owned, in the hand and fixed.
std::vector<CardGroup> Families(Situation situation);

/// The family's tier in the hand, or else its first.
const std::string& ShownTier(const CardGroup& family);

/// The card's own level, whatever it is capped at.
int OwnLevel(const CardData& card);
bool IsAtTopLevel(const CardData& card);

/// Whether a higher tier can be unlocked, for a card that has just been looked at.
bool CanPromote(const CardData& card);

/// The hand of one situation; `All` takes both its positions.
CardList Hand(Situation situation, Position position = Position::All);

CardNotices NoticesOf(const CardList& cards);
}

/// The three badges that stand for `CardNotices`.
class ArsenalBadgesUI : public Component
{
public:
    void Show(const CardNotices& notices);
    void Describe(Fields& fields) override { DODU_BIND(fields, invalidIcon, upgradeIcon, tierUpgradeIcon); }

private:
    Ref<Widget> invalidIcon;
    Ref<Widget> upgradeIcon;
    Ref<Widget> tierUpgradeIcon;
};

/// The badges on the home screen's arsenal button.
class ArsenalHomeButtonUI : public Component
{
    void OnStart() override { StartRoutine(VerifyCurrentAvatarCards()); }
    Routine VerifyCurrentAvatarCards();
};
}
