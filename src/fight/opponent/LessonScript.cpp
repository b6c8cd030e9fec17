/*
 * Supplies what sets a lesson apart from an ordinary fight: fixed attributes, bent decks and the
 * opponent's replies. `Avatar` comes first, because `Deck` lets the builder choose cards that suit
 * the avatar and then applies the edits of the current lesson to them. `OpponentCard` needs no
 * instance and is asked during the fight; it finds its card with the same `Select` that the edits
 * use. The edits and the plays have to agree with the rounds in LessonRounds.cpp, or a fight
 * leaves the path that the dialogs describe.
 */
#include "fight/opponent/LessonScript.hpp"

#include "base/Log.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/Palette.hpp"
#include "records/rules/ProductRules.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind
{
namespace
{
// The player's values add up to 66 and the opponent's to 35, so the first fight is heavily tilted.
constexpr AvatarAttributeData firstFightPlayer = {.tc = 14, .en = 12, .st = 13, .fl = 12, .rs = 15};
constexpr AvatarAttributeData firstFightOpponent = {.tc = 7, .en = 8, .st = 6, .fl = 8, .rs = 6};
// Here the player has 54 points against the opponent's 40, and is behind only in `rs`.
constexpr AvatarAttributeData lessonPlayer = {.tc = 12, .en = 12, .st = 12, .fl = 12, .rs = 6};
constexpr AvatarAttributeData lessonOpponent = {.tc = 8, .en = 8, .st = 8, .fl = 8, .rs = 8};

// Always seen from the side that holds the card, so the opponent's stances are the reverse of the
// player's.
struct Stance
{
    Situation situation;
    Position position;
};

// Stances are compared exactly, so this finds only cards whose position is All, not those for Top
// or Bottom.
constexpr Stance standing = {Situation::Standing, Position::All};

constexpr Stance Top(Situation situation)
{
    return {situation, Position::Top};
}

constexpr Stance Bottom(Situation situation)
{
    return {situation, Position::Bottom};
}

/// A change to a deck. A defence or a finish may be of either kind.
struct Edit
{
    Tutorial lesson;
    CardType type;
    std::optional<Stance> firstOf = {}; ///< Only the first card of this stance; without it, every card of the type.
    // Written into every resolution row, so the card leads there however the clash goes. Without
    // it the rows keep their own targets.
    std::optional<Stance> leadsTo = {};
    bool noChance = false;
    float extraPower = 0;
    // Every edit that sets an id also sets `firstOf`; otherwise several cards would end up with
    // the same id.
    std::string_view newId = {};
    std::optional<AttributeRequirement> colour = {};
};

/// What the opponent plays in a stance. The first entry that it holds a card for counts.
struct Play
{
    Tutorial lesson;
    Stance stance;
    CardType type;
    // Such an entry has to stand before the lasting one for the same stance, or the lasting one
    // would win in the first round too.
    bool firstRoundOnly = false;
};

using enum Situation;
using Lesson = Tutorial;
using Type = CardType;

// Where both sides' cards are bent in one exchange, the targets mirror each other. In
// LearnGroundControl1 the player's transition leads to Top of Mounted and the opponent's defence
// to Bottom of Mounted, which is where the lesson's LaterHand round expects the player.
constexpr Edit playerEdits[] = {
    {Lesson::LearnFirst, Type::Counter, standing, {}, false, 0, "23_T0"},
    {Lesson::LearnFirst, Type::OpenGuard, {}, Top(OpenGuard)},
    {Lesson::LearnGuardBasic2, Type::Sweep, {}, Top(HalfGuard)},
    {Lesson::LearnGuardAdvanced1, Type::PassGuard, {}, Top(HalfGuard), true},
    {Lesson::LearnGuardAdvanced1, Type::FinishMove, {}, {}, true, 0.5f},
    {Lesson::LearnGuardAdvanced2, Type::GoBack, {}, Top(Back), true},
    {Lesson::LearnGroundControl1, Type::Transition, Top(HundredKg), Top(Mounted), true, 0, "121_T0"},
    {Lesson::LearnGroundControl2, Type::ReplaceGuard, {}, Bottom(ClosedGuard), true}};

constexpr Edit opponentEdits[] = {{Lesson::LearnFirst, Type::PullToGuard, standing, Bottom(ClosedGuard), false, 0,
                                   "17_T0", AttributeRequirement::Strength},
                                  {Lesson::LearnFirst, Type::GoBack, Bottom(ClosedGuard), {}, false, 0, "79_T0"},
                                  {Lesson::LearnGuardBasic1, Type::Sweep, Bottom(OpenGuard), Top(OpenGuard)},
                                  {Lesson::LearnGuardBasic2, Type::Defense, Top(OpenGuard), Bottom(HalfGuard)},
                                  {Lesson::LearnGuardAdvanced1, Type::Sweep, Bottom(HalfGuard), Bottom(HalfGuard)},
                                  {Lesson::LearnGuardAdvanced1, Type::GoBack, Bottom(HalfGuard), {}, true},
                                  {Lesson::LearnGuardAdvanced2, Type::Defense, Top(HalfGuardDeep), Bottom(Back)},
                                  {Lesson::LearnGroundControl1, Type::Defense, Bottom(HundredKg), Bottom(Mounted)},
                                  {Lesson::LearnGroundControl2, Type::Transition, Top(FourStand), Top(ClosedGuard)},
                                  {Lesson::LearnGroundControl3, Type::Exit, Bottom(Back), Bottom(Back)},
                                  {Lesson::LearnGroundControl3, Type::Defense, Bottom(Back), Bottom(Back)},
                                  {Lesson::LearnGroundControl4, Type::FinishMove, Top(Mounted), Bottom(OpenGuard)}};

// In LearnGuardAdvanced1 the opponent sweeps in round 1 and plays GoBack from round 2 on. If it
// holds no fitting sweep in round 1, the search goes on to GoBack at once.
constexpr Play plays[] = {{Lesson::FirstCombat, standing, Type::Counter},
                          {Lesson::LearnFirst, standing, Type::PullToGuard},
                          {Lesson::LearnFirst, Bottom(ClosedGuard), Type::GoBack},
                          {Lesson::LearnGuardBasic1, Bottom(OpenGuard), Type::Sweep},
                          {Lesson::LearnGuardBasic2, Top(OpenGuard), Type::Defense},
                          {Lesson::LearnGuardAdvanced1, Bottom(HalfGuard), Type::Sweep, true},
                          {Lesson::LearnGuardAdvanced1, Bottom(HalfGuard), Type::GoBack},
                          {Lesson::LearnGuardAdvanced2, Top(HalfGuardDeep), Type::Defense},
                          {Lesson::LearnGroundControl1, Bottom(HundredKg), Type::Defense},
                          {Lesson::LearnGroundControl2, Top(FourStand), Type::Transition},
                          {Lesson::LearnGroundControl3, Bottom(Back), Type::Exit, true},
                          {Lesson::LearnGroundControl3, Bottom(Back), Type::Defense},
                          {Lesson::LearnGroundControl4, Top(Mounted), Type::FinishMove}};

// Returns the cards themselves, not copies, so that `Apply` changes the deck. With a stance the
// result has at most one card; without one it has every card of the type, in deck order.
CardList Select(const CardList& cards, CardType type, std::optional<Stance> firstOf)
{
    CardList selected;
    for (const CardPtr& card : cards)
    {
        const CardAttributeData& at = *card->content.at;
        // The test for an empty selection is what stops after the first match; the loop still runs
        // through the other cards.
        const bool isWanted =
            !firstOf || (selected.empty() && at.st == firstOf->situation && at.ps == firstOf->position);
        // The normalized type lets one entry for Defense or FinishMove cover both kinds of such a
        // card.
        if (isWanted && CardUtil::GetTypeNormalized(at.tp) == type)
        {
            selected.push_back(card);
        }
    }
    return selected;
}

// Changes the card in place, so it must be given a card of the deck and not one of the catalogue.
void Apply(const Edit& edit, CardData& card)
{
    if (!edit.newId.empty())
    {
        card.itemId = edit.newId;
    }
    card.content.at->ca += edit.extraPower;
    // Without a colour the card keeps its own.
    card.content.at->at = edit.colour.value_or(card.content.at->at);
    for (CardResolutionData& row : card.content.rs)
    {
        row.ch = edit.noChance ? 0 : row.ch;
        if (edit.leadsTo)
        {
            row.ns = edit.leadsTo->situation;
            row.np = edit.leadsTo->position;
            // The other side's position has to follow the new one, or both fighters could end up
            // in the same place.
            row.na = Opposite(row.np);
        }
    }
}
}

// The builder hands out a copy, so the catalogue keeps its own attributes. They are replaced here
// because `Deck` later drops cards whose requirements the avatar does not meet.
AvatarPtr LessonScript::Avatar(bool local, int body)
{
    AvatarPtr avatar = builder.CatalogueAvatar(body);
    if (lesson == Tutorial::FirstCombat)
    {
        avatar->content.at = local ? firstFightPlayer : firstFightOpponent;
    }
    else
    {
        avatar->content.at = local ? lessonPlayer : lessonOpponent;
    }
    Dress(*avatar, local);
    return avatar;
}

// Adds to what the catalogue's avatar already wears. A missing product is logged and left out, and
// the lesson runs without it.
void LessonScript::Dress(AvatarData& avatar, bool local) const
{
    const auto wear = [&](std::string_view id, std::string colour) {
        if (const ProductPtr product = ProductUtil::Find(tables.products, id))
        {
            // The product is copied before it is coloured, so the shared catalogue entry keeps its
            // colour.
            avatar.content.iv.emplace_back(std::make_shared<ProductData>(*product))->content.cl = std::move(colour);
            return;
        }
        Log::Warning("LessonScript: the catalogue lacks {}", id);
    };
    if (avatar.content.gd == 1)
    {
        wear("hairfemale1", CustomizeUtil::Constants::Colors.front());
    }
    if (!local)
    {
        wear("kimonoblueblue", "");
    }
}

// Edits run in table order on the same cards, so a later one sees what an earlier one changed.
CardList LessonScript::Deck(bool local, const AvatarData& avatar)
{
    CardList deck = builder.Deck(avatar, true);
    // The tables have 8 and 12 entries and so differ in type; the explicit span gives both
    // branches a common one.
    for (const Edit& edit : local ? std::span<const Edit>(playerEdits) : opponentEdits)
    {
        if (edit.lesson != lesson)
        {
            continue;
        }
        const CardList selected = Select(deck, edit.type, edit.firstOf);
        // The lesson goes on with an unbent deck, and may then miss the situation its next round
        // waits for.
        if (selected.empty())
        {
            Log::Warning("LessonScript: {} finds no {} card", EnumName(lesson), EnumName(edit.type));
        }
        for (const CardPtr& card : selected)
        {
            Apply(edit, *card);
        }
    }
    return deck;
}

// Only cards in the current hand count, and only those for the exact stance of an entry. An entry
// without such a card is passed over.
CardPtr LessonScript::OpponentCard(Tutorial lesson, const MatchManagerModel& opponent)
{
    for (const Play& play : plays)
    {
        if (play.lesson == lesson && (!play.firstRoundOnly || opponent.rd == 1))
        {
            if (const CardList held = Select(opponent.cs, play.type, play.stance); !held.empty())
            {
                return held.front();
            }
        }
    }
    return nullptr;
}
}
