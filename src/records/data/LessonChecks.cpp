// What the lessons, the arsenal guide and the encyclopedia take for granted.

#include "base/Numbers.hpp"
#include "records/data/Checks.hpp"
#include "records/rules/CardRules.hpp"

namespace Ferrowind::Checks
{
namespace
{
// The tables below pair Standing with position All and the other situations with Top or Bottom.
// The checks look positions up exactly as written here, so a new row has to follow the same
// pairing.
constexpr Situation standing = Situation::Standing;
constexpr Position all = Position::All;
constexpr Position top = Position::Top;
constexpr Position bottom = Position::Bottom;

/// The types that the lessons point at or play. A defence or a finish may be of either kind.
struct TaughtHand
{
    Situation situation;
    Position position;
    // Only the plain kinds belong here. CheckTaughtHand normalizes the type found in the rules but
    // not this one, so DefenseTop or FinishMoveOnTop in this list would match nothing and be
    // reported as missing.
    std::vector<CardType> types;
};

// The types used in taughtClashes also stand here, and new ones should too. CheckTaughtClashes
// stays silent when the rules hold no type to loop over, so this table is what reports the gap.
// The open guard clash of Sweep against Defense, for instance, rests on Sweep in the bottom row
// and Defense in the top row.
const TaughtHand taughtHands[] = {
    {standing, all, {CardType::Defense, CardType::PullToGuard, CardType::Fall, CardType::Counter}},
    {Situation::ClosedGuard, top, {CardType::OpenGuard}},
    {Situation::ClosedGuard, bottom, {CardType::GoBack}},
    {Situation::OpenGuard, top, {CardType::Defense, CardType::PassGuard}},
    {Situation::OpenGuard, bottom, {CardType::Defense, CardType::FinishMove, CardType::Sweep}},
    {Situation::HalfGuard, top, {CardType::Defense, CardType::PassGuard, CardType::FinishMove}},
    {Situation::HalfGuard, bottom, {CardType::Sweep, CardType::GoBack}},
    {Situation::HalfGuardDeep, top, {CardType::Defense}},
    {Situation::HalfGuardDeep, bottom, {CardType::GoBack}},
    {Situation::HundredKg, top, {CardType::FinishMove, CardType::StomachKnee, CardType::Transition}},
    {Situation::HundredKg, bottom, {CardType::Defense}},
    {Situation::FourStand, top, {CardType::Transition}},
    {Situation::FourStand, bottom, {CardType::Defense, CardType::ReplaceGuard}},
    {Situation::Back, top, {CardType::StopExit, CardType::FinishMove, CardType::Transition}},
    {Situation::Back, bottom, {CardType::Defense, CardType::Exit}},
    {Situation::Mounted, top, {CardType::FinishMove}},
    {Situation::Mounted, bottom, {CardType::Defense, CardType::Exit}}};

/// Cards that a lesson plays as they are, and where they must leave the player on top.
constexpr std::pair<Slot, Situation> taughtOutcomes[] = {
    {{standing, all, CardType::Counter}, Situation::ClosedGuard},
    {{Situation::Back, top, CardType::StopExit}, Situation::Back},
    {{Situation::Back, top, CardType::Transition}, Situation::Mounted},
    {{Situation::Mounted, bottom, CardType::Exit}, Situation::OpenGuard}};

/// Rounds that a lesson plays out by the real clash: the player's card must beat the answer, or at least not lose to
/// it where the lesson allows a tie. A defence or a finish may be of either kind.
struct TaughtClash
{
    Situation situation;
    // The player's side; the answer is looked up on the opposite side of the same situation.
    Position position;
    // This and the answer are plain kinds, which TypesIn widens to the exact types that the rules
    // list.
    CardType played;
    CardType answer;
    // A row that leaves this out treats a tie as a fault.
    bool mayTie = false;
};

// A row reads as situation, the player's position, the player's type, then the opponent's type.
// The second one says that a player on top in the closed guard who plays OpenGuard must beat
// GoBack.
const TaughtClash taughtClashes[] = {{standing, all, CardType::PullToGuard, CardType::Counter},
                                     {Situation::ClosedGuard, top, CardType::OpenGuard, CardType::GoBack},
                                     {Situation::OpenGuard, top, CardType::PassGuard, CardType::Sweep, true},
                                     {Situation::OpenGuard, bottom, CardType::Sweep, CardType::Defense},
                                     {Situation::HalfGuard, top, CardType::PassGuard, CardType::Sweep, true},
                                     {Situation::HalfGuard, top, CardType::FinishMove, CardType::GoBack},
                                     {Situation::HalfGuardDeep, bottom, CardType::GoBack, CardType::Defense},
                                     {Situation::HundredKg, top, CardType::Transition, CardType::Defense},
                                     {Situation::FourStand, bottom, CardType::ReplaceGuard, CardType::Transition},
                                     {Situation::Back, top, CardType::StopExit, CardType::Exit, true},
                                     {Situation::Back, top, CardType::Transition, CardType::Defense},
                                     {Situation::Mounted, bottom, CardType::Exit, CardType::FinishMove}};

/// Ids that a lesson gives to a generated card of that slot.
constexpr std::pair<const char*, Slot> taughtCards[] = {{"23_T0", {standing, all, CardType::Counter}},
                                                        {"17_T0", {standing, all, CardType::PullToGuard}},
                                                        {"79_T0", {Situation::ClosedGuard, bottom, CardType::GoBack}},
                                                        {"121_T0", {Situation::HundredKg, top, CardType::Transition}}};

/// Dialogs and pages find each of these as the first tier of its family.
constexpr const char* shownCards[] = {"1_T0",   "6_T0",   "9_T0",   "12_T1",  "21_T1",  "24_T0",  "36_T0",
                                      "37_T0",  "94_T0",  "99_T0",  "100_T0", "111_T0", "112_T0", "117_T3",
                                      "153_T0", "154_T0", "168_T2", "169_T0", "171_T0"};

// CheckLessons looks these up letter for letter in the name column of the tutorial rewards.
constexpr const char* lessons[] = {"LearnFirst",          "LearnGuardBasic1",    "LearnGuardBasic2",
                                   "LearnGuardAdvanced1", "LearnGuardAdvanced2", "LearnGroundControl1",
                                   "LearnGroundControl2", "LearnGroundControl3", "LearnGroundControl4"};

// Tests two things for each taught type: that the hand rules of this situation and position have
// it, in either kind, and that it stands outside the Max groups.
void CheckTaughtHand(const GameData& data, const TaughtHand& taught, std::vector<std::string>& faults)
{
    const RuleCardsHandData& hands = data.rules.cardHandRules->rules.at(taught.situation);
    for (const CardType type : taught.types)
    {
        // The rules may list DefenseTop where the lesson speaks of Defense, so their type is
        // normalized before it is compared.
        const auto isTaught = [&](CardType each) { return CardUtil::GetTypeNormalized(each) == type; };
        const Subject subject(faults, "CardHandRules: " + Slot{taught.situation, taught.position, type}.Name());
        subject.Must(std::ranges::any_of(hands.rules.at(taught.position), isTaught,
                                         &std::pair<CardType, RuleCardHandData>::first),
                     "exist for the lessons");
        // CardUtil::CanReplace lets cards of different types take each other's place when they
        // share a Max group, so a taught type in such a group could be swapped out of the hand.
        // The test goes by type alone: an entry for the other position of the same situation is a
        // fault as well.
        for (const auto& group : hands.max)
        {
            subject.Must(std::ranges::none_of(group, isTaught, &RuleCardHandRulesMaxData::type), "be in no Max group");
        }
    }
}

// Goes through every card that the beginner's pool holds for a slot, not just one, since the
// lesson may meet any of them. An empty pool adds no fault here.
void CheckTaughtOutcomes(const GameData& data, std::vector<std::string>& faults)
{
    for (const auto& [slot, next] : taughtOutcomes)
    {
        for (const CardPtr& card : BeginnersPool(data, slot))
        {
            // A result row with position All keeps the position that the card was played from.
            // From the back on top, All therefore still means Top and passes. A standing Counter
            // or an Exit from under the mount must name Top itself, because All would resolve to
            // All or Bottom there and fail. A chance game, a nonzero ch, fails the row too.
            const auto leadsThere = [&](const CardResolutionData& row) {
                return row.ns == next && row.ch == 0 && (row.np == all ? slot.position : row.np) == top;
            };
            Subject(faults, "card " + card->itemId)
                .Must(std::ranges::all_of(card->content.rs, leadsThere),
                      fmt::format("always lead to the top of {}, as its lesson does", EnumName(next)));
        }
    }
    // A slot names one exact type, so both kinds of finish need a pass of their own.
    for (const CardType type : {CardType::FinishMove, CardType::FinishMoveOnTop})
    {
        for (const CardPtr& card : BeginnersPool(data, {Situation::HalfGuard, top, type}))
        {
            // Just the first result row has to be Fim; the rows after it may lead elsewhere.
            Subject(faults, "card " + card->itemId)
                .Must(card->content.rs.front().ns == Situation::Fim, "finish outright at its best, as its lesson does");
        }
    }
}

// Turns a plain kind into the exact types that the hand rules list for this place. Defense may
// give Defense, DefenseTop, both or neither. With no match the list is empty, and the caller's
// loops then do nothing.
std::vector<CardType> TypesIn(const GameData& data, Situation situation, Position position, CardType taught)
{
    std::vector<CardType> types;
    for (const auto& [type, rule] : data.rules.cardHandRules->rules.ValueOr(situation).rules.ValueOr(position))
    {
        if (CardUtil::GetTypeNormalized(type) == taught)
        {
            types.push_back(type);
        }
    }
    return types;
}

/// The lessons explain these rounds before they are played, so the clash must go as explained, and a chance game
/// would open a dialog that the lesson does not expect. A finish is kept from its chance game by the lesson itself.
void CheckTaughtClashes(const GameData& data, std::vector<std::string>& faults)
{
    // Each pairing is tested for every combination of exact types. If the rules list both kinds of
    // finish for the top of the mount, Exit from the bottom has to beat the two of them.
    for (const TaughtClash& taught : taughtClashes)
    {
        const auto* table = data.rules.winLoseRules->rules.Find(taught.situation);
        for (const CardType own : TypesIn(data, taught.situation, taught.position, taught.played))
        {
            const Slot slot{taught.situation, taught.position, own};
            for (const CardType other : TypesIn(data, taught.situation, Opposite(taught.position), taught.answer))
            {
                // The row belongs to the player's type and the column to the answer. A missing
                // table, row or cell becomes None, which neither beats nor ties, so a gap in the
                // rules is reported and not skipped.
                const auto* row = table ? table->Find(own) : nullptr;
                const Resolution cell = row ? row->ValueOr(other, Resolution::None) : Resolution::None;
                // Attributes counts as beating the answer just as Win does, while a Tie passes
                // only in the rows that allow it.
                const bool beats = cell == Resolution::Win || cell == Resolution::Attributes;
                Subject(faults, "WinLoseRules: " + slot.Name())
                    .Must(beats || (taught.mayTie && cell == Resolution::Tie),
                          fmt::format("beat {}, as its lesson says", EnumName(other)));
            }
            // The clash of a finish has been tested by now; what is left out is the look at its
            // result rows.
            if (CardUtil::IsFinish(own))
            {
                continue;
            }
            for (const CardPtr& card : BeginnersPool(data, slot))
            {
                Subject(faults, "card " + card->itemId)
                    .Must(std::ranges::none_of(card->content.rs, [](const auto& each) { return each.ch != 0; }),
                          "open no chance game, as its lesson plays it");
            }
        }
    }
}

void CheckNamedCards(const GameData& data, std::vector<std::string>& faults)
{
    for (const auto& [id, slot] : taughtCards)
    {
        // The test for a found card comes first, so an unknown id is reported without being read.
        // The whole slot has to agree: situation, position and type.
        const auto card = data.FindCard(id);
        Subject(faults, fmt::format("card {}", id)).Must(card && Slot::Of(*card) == slot, "be of " + slot.Name());
    }
    for (const char* id : shownCards)
    {
        // A family is found by its number as display name: "12_T1" gives 12, then the cards named
        // "12". GetCardGroup keeps the order of the card list, so the front is the tier listed
        // first, whatever its tier number. That is why ids such as "117_T3" can stand in the
        // table.
        const CardGroup tiers = CardUtil::GetCardGroup(data.cards, std::to_string(CardUtil::GetNumber(id)));
        Subject(faults, fmt::format("card {}", id))
            .Must(tiers.size() >= 4 && tiers.front()->itemId == id, "be the first of at least four tiers");
    }
}

/// The guide has the player unlock card 6 and swap it for card 9, and online play is locked until then.
void CheckArsenalGuide(const GameData& data, std::vector<std::string>& faults)
{
    const auto bought = data.FindCard("6_T0");
    const auto held = data.FindCard("9_T0");
    // Both ids are also in shownCards, so CheckNamedCards has already reported a missing one.
    // Returning here keeps the lines below from reading a null card.
    if (!bought || !held)
    {
        return;
    }
    // What a new player can spend in pdd: the starting balance plus what LearnFirst pays in that
    // currency. A balance of 100 and a reward of "50" make 150. A reward text that is no number
    // adds nothing.
    int funds = data.starter.balances.ValueOr(CurrencyCode::pdd);
    for (const auto& [lesson, reward, value] : data.rules.progressionRules->tutorialProgression)
    {
        if (lesson == "LearnFirst" && reward == CurrencyCode::pdd)
        {
            funds += static_cast<int>(Numbers::ParseInteger(value).value_or(0));
        }
    }
    const auto isStarter = [&](const CardData& card) {
        return std::ranges::count(data.starter.cards, card.itemId) > 0;
    };
    const Subject subject(faults, "card 6_T0");
    // All of this has to hold for the swap to be possible: the player owns card 9 and not card 6,
    // card 9 is not of a fixed type, and CanReplace accepts card 6 in its place, which also
    // requires both to have the same situation.
    subject.Must(isStarter(*held) && !isStarter(*bought) && held->content.at->st == standing &&
                     !CardUtil::IsFixed(*held) && CardUtil::CanReplace(data.rules, *bought, *held),
                 "be unowned at first and able to replace the standing starter card 9_T0");
    // A card without a pdd price gets funds + 1 as its price, which is one too many and fails.
    // With funds of 150, a price of 150 passes and a missing price counts as 151.
    subject.Must(bought->content.at->lr <= 1 &&
                     bought->virtualCurrencyPrices.ValueOr(CurrencyCode::pdd, funds + 1) <= funds,
                 "be within a beginner's reach after the first lesson");
}
}

// The checks read the data and add to the list of faults, so their order decides just the order of
// the report.
void CheckLessons(const GameData& data, std::vector<std::string>& faults)
{
    for (const TaughtHand& hand : taughtHands)
    {
        CheckTaughtHand(data, hand, faults);
    }
    CheckTaughtOutcomes(data, faults);
    CheckTaughtClashes(data, faults);
    CheckNamedCards(data, faults);
    CheckArsenalGuide(data, faults);

    const auto& rewards = data.rules.progressionRules->tutorialProgression;
    for (const std::string_view lesson : lessons)
    {
        // The first row with the lesson's name is the one judged. CheckProgression accepts a
        // reward only as money or "Pack", so for LearnFirst ruling out "Pack" leaves money.
        const auto row = std::ranges::find(rewards, lesson, &RuleProgressionTutorialData::name);
        const bool mayBePack = lesson != "LearnFirst"; // The sparring guide only follows a reward in money.
        Subject(faults, "ProgressionRules")
            .Must(row != rewards.end() && (mayBePack || row->reward != "Pack"), fmt::format("reward {}", lesson));
    }
}
}
