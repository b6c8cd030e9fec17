/*
 * Plays fights from the shipped rules and checks how cards are dealt, clashes scored, rounds
 * judged and opponents generated. A SimulatedFight holds two sides; PlayRound takes a card from
 * each, and the results are then read from the sides' models and clash data. Two longer tests play
 * whole fights and compare them with what the server's replay makes of the same cards and chance
 * values. Seeds are fixed, so a failing fight can be found again by its count.
 */
#include "fight/opponent/ComputerPlay.hpp"
#include "fight/opponent/OpponentBuilder.hpp"
#include "fight/rules/AttributeFlush.hpp"
#include "fight/rules/Clash.hpp"
#include "fight/rules/Hands.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/ClashFormulas.hpp"
#include "support/SimulatedFight.hpp"
#include "testing/ShippedData.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
namespace
{
using Testing::SimulatedFight;

// Each test gets its own fixture, so it may change the rules freely. The tables follow data: rules
// edited there take effect in fights started later. That is why data is declared first, as tables
// is initialised from it.
class FightRules : public testing::Test
{
protected:
    /// Two lean beginners with the starter hand.
    SimulatedFight Start(Situation situation = Situation::Standing, Position position = Position::All)
    {
        const auto corner = [&] {
            // Avatar and cards are copied for each corner. Playing changes both, energy and uses
            // for instance, and a shared object would carry one side's changes to the other side
            // or into data.
            SimulatedFight::Corner made{std::make_shared<AvatarData>(*tables.FindAvatar(0)), {}};
            for (const std::string& id : data.starter.cards)
            {
                made.deck.push_back(CardUtil::Clone(*data.FindCard(id)));
            }
            return made;
        };
        return {tables, corner(), corner(), situation, position};
    }

    static CardPtr Held(const MatchSide& side, std::optional<CardType> type)
    {
        // An empty type equals no card's type, so the search fails and gives nullptr, which is how
        // Play passes a round without a card. If a hand has several cards of the type, the first
        // one is taken.
        const auto card =
            std::ranges::find_if(side.model.cs, [&](const CardPtr& each) { return each->content.at->tp == type; });
        return card == side.model.cs.end() ? nullptr : *card;
    }

    void Play(SimulatedFight& fight, std::optional<CardType> own, std::optional<CardType> other)
    {
        fight.PlayRound(Held(fight.player, own), Held(fight.opponent, other), random);
    }

    GameData data = Testing::LoadShippedData();
    MatchTables tables = Testing::TablesOf(data);
    Random random{1};
};

TEST_F(FightRules, AClashWorkedByHand)
{
    data.rules.gameRules->factorNerf = 0.5f;
    data.rules.gameRules->clash = FromJson<RuleGameClashData>(ParseJson(R"({
        "eQUm": 0.5, "kNerfSKP": 2, "kNerfDef": 0.25, "attributeWinMultiplier": 1.5, "lvl": [1, 2], "startEnergy": 64,
        "defenseFlexibilityCoeficient": 1, "defenseTechniqueCoeficient": 1, "defenseResistanceCoeficient": 1,
        "defenseExplosionCoeficient": 1, "successRatios": [50, 30, 15, 5, 0], "baseGasCost": 6, "atribGasCost": 4,
        "gg": 1, "flatCurveCoef1": 7, "flatCurveCoef2": 2, "flatCurveCoef3": 5, "eQ": 21, "b": 5})"));
    // Set before Start, which copies this avatar into both corners. The player's copy is then
    // replaced on its own, so these values remain for the opponent.
    tables.FindAvatar(0)->content.at = {.tc = 8, .en = 10, .st = 8, .fl = 8, .rs = 8};
    SimulatedFight fight = Start();
    fight.player.model.at->content.at = {.tc = 30, .en = 10, .st = 12, .fl = 30, .rs = 12};
    const CardPtr fall = Held(fight.player, CardType::Fall);
    const CardPtr pull = Held(fight.opponent, CardType::PullToGuard);
    // The whole attribute record is replaced below, so a field that is not named falls back to its
    // default and cannot add to the sums worked out here.
    fall->content.lv = 2;
    *fall->content.at = {
        .ec = 5, .ed = 2, .ca = 1.5f, .st = Situation::Standing, .tp = CardType::Fall, .fl = 1, .tc = 1, .sg = 4};
    *pull->content.at = {.ec = 6, .ed = 3, .ca = 1, .st = Situation::Standing, .tp = CardType::PullToGuard, .fl = 4};

    fight.PlayRound(fall, pull, random);

    // The player's figures follow from each other: lv 2 + at 30 + os 5 gives cb 37, times ca 1.5
    // gives ab 55.5, and the 18.5 gained is ls. The energy factor ef is 0.875; half of the missing
    // 0.125 is taken off ab, so em is -55.5 * 0.0625 = -3.46875 and fp is 52.03125. The inputs
    // give fractions that a float holds exactly, which is why plain equality works.
    EXPECT_EQ(ToJson(fight.player.clashData), ParseJson(R"({"lv": 2.0, "at": 30.0, "ab": 55.5, "os": 5.0, "cb": 37.0,
                                                "ls": 18.5, "ef": 0.875, "em": -3.46875, "fp": 52.03125})"));
    EXPECT_EQ(fight.opponent.clashData->fp, 19.6875f);
    // The margin is the difference as a percentage of the sum: (52.03125 - 19.6875) / 71.71875 is
    // about 0.45. That misses the first ratio, 50, but reaches the second, 30, hence index 1.
    EXPECT_EQ(fight.player.model.sr, 1); // A margin of 45.
    // The 5 is the fall's own ec and the 3 is the ed of the opponent's pull. These two alone give
    // ef, 56 / 64 = 0.875; the further 2 is not part of that factor.
    EXPECT_EQ(fight.player.model.at->energy, 64 - 2 - 5 - 3);
    EXPECT_EQ(fight.player.model.pt, 2);
    EXPECT_EQ(fight.player.model.ps, Position::Top);
    EXPECT_EQ(fight.opponent.model.ps, Position::Bottom);
}

TEST_F(FightRules, TheStrongerPerformanceWinsEvenAgainstTheStance)
{
    SimulatedFight fight = Start();
    fight.player.model.at->content.at.st = 40;
    Play(fight, CardType::Fall, CardType::Counter);
    // A positive ls shows that the counter did have the advantage of its stance, and the player's
    // raised st outweighs it.
    EXPECT_GT(fight.opponent.clashData->ls, 0);
    EXPECT_EQ(fight.player.model.rr, ResolutionMatch::Win);
}

TEST_F(FightRules, EqualPerformancesATieAndNoClashMoveNothing)
{
    const std::tuple<CardType, bool, ResolutionMatch> cases[] = {{CardType::Fall, true, ResolutionMatch::Draw},
                                                                 {CardType::Counter, true, ResolutionMatch::Draw},
                                                                 {CardType::Defense, false, ResolutionMatch::None}};
    for (const auto& [type, met, result] : cases)
    {
        // A new fight for each case, because uses are counted down on the cards. After one play a
        // single use is left, even for the two defences that do not meet.
        SimulatedFight fight = Start();
        Play(fight, type, type);
        EXPECT_EQ(fight.player.model.hc, met);
        EXPECT_EQ(fight.opponent.model.rr, result);
        EXPECT_EQ(fight.player.model.sr, -1);
        EXPECT_EQ(Held(fight.player, type)->repeat, 1);
    }
}

TEST_F(FightRules, StallingCostsAnAdvantageThenPointsThenTheFight)
{
    SimulatedFight fight = Start(Situation::Mounted, Position::Bottom);
    // Each row holds the player's penalties, then the opponent's advantages and points. Two rounds
    // of stalling are free and the third brings a penalty without a cost. The second penalty gives
    // the opponent an advantage, the third gives 2 points, and the sixth round disqualifies.
    const std::array<int, 3> afterRound[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 2}};
    for (const auto& expected : afterRound)
    {
        Play(fight, CardType::Defense, CardType::StopExit);
        EXPECT_EQ((std::array{fight.player.model.pn, fight.opponent.model.av, fight.opponent.model.pt}), expected);
    }
    Play(fight, CardType::Defense, CardType::StopExit);
    EXPECT_TRUE(fight.player.model.df);
    EXPECT_EQ(fight.opponent.model.rs, ResolutionMatch::Win);
}

// Penalties that disqualify in a round whose clash opens the chance end the fight there, and the chance that the finish
// opened is still played out. A beginner keeps skipping and defending, penalty after penalty, while a master goes for
// the finish where it can: the server's replay of each such fight comes to what the game does.
TEST_F(FightRules, ADisqualificationFoundBeforeAChanceEndsTheFightAsInTheGame)
{
    const auto WentForTheFinish = [](const MatchSide& side) {
        // A skipped round leaves no card, so the pointer is tested first.
        return side.card && CardUtil::IsFinish(side.card->content.at->tp);
    };
    Random random(5);
    OpponentBuilder builder(tables, random);
    // The game and the replay start from the same corners but must not share objects, since each
    // uses up cards and energy as it plays.
    const auto copy = [](const FightCorner& corner) {
        FightCorner made{std::make_shared<AvatarData>(*corner.avatar), {}};
        for (const CardPtr& card : corner.deck)
            made.deck.push_back(CardUtil::Clone(*card));
        return made;
    };
    // When a fight has ended, the model holds the score up to the last round and clashResult holds
    // what that round added. The outcome counts both, so they are summed before comparing.
    const auto total = [](const MatchSide& side, int MatchManagerModel::* score) {
        return side.model.*score + (*side.clashResult).*score;
    };
    const auto preferring = [&](const CardList& hand, bool (*wanted)(CardType)) -> CardPtr {
        // Takes the first wanted card, otherwise a random one, and nullptr from an empty hand,
        // which counts as a skip.
        const auto card = std::ranges::find_if(hand, [&](const CardPtr& each) { return wanted(each->content.at->tp); });
        return card != hand.end() ? *card : hand.empty() ? nullptr : random.Pick(hand);
    };
    bool reached = false;
    for (int count = 0; count < 3000 && !reached; ++count)
    {
        // A beginner against a master, who wins the clashes that bring it to where it can finish.
        const AvatarPtr avatar = builder.RandomAvatar(1);
        const FightCorner player{avatar, builder.Deck(*avatar, true)};
        const AvatarPtr other = builder.RandomAvatar(30);
        const FightCorner opponent{other, builder.Deck(*other, true)};
        SimulatedFight game(tables, copy(player), copy(opponent));
        ComputerFight replay(tables,
                             {.player = copy(player),
                              .computer = copy(opponent),
                              .type = TypeMatch::PVP,
                              .lastRound = tables.Game().maxRounds,
                              .evenedOut = false},
                             FightDice());
        while (!game.IsOver())
        {
            // The player skips now and then, and otherwise defends.
            const bool skips = game.player.model.pn < 2 && random.Chance(0.3f);
            const CardPtr own = skips ? nullptr : preferring(game.player.model.cs, CardUtil::IsDefense);
            const CardPtr others = preferring(game.opponent.model.cs, CardUtil::IsFinish);
            // Both values are drawn before either fight plays the round, whether or not a chance
            // opens. The game and the replay thus see the same numbers, and the random sequence
            // does not depend on what they do with them.
            const float value = random.Value();
            const float otherValue = random.Value();
            // Cards are named by id, because the replay holds clones of its own and not the game's
            // objects.
            ASSERT_TRUE(replay.Play(own ? std::optional(own->itemId) : std::nullopt,
                                    others ? std::optional(others->itemId) : std::nullopt));
            game.PlayRound(
                own, others, [&](const MatchSide&) { return value; }, [&](const MatchSide&) { return otherValue; });
            // PlayRound asks for the chance values itself through its callbacks, whereas the
            // replay stops and waits for them. Without this call it would fall behind the game.
            if (replay.AwaitsChance())
                replay.Chance(value, otherValue);
        }
        ASSERT_TRUE(replay.IsOver());
        const FightOutcome outcome = replay.Outcome();
        EXPECT_EQ(outcome.end, game.player.model.st) << count;
        EXPECT_EQ(outcome.result, game.player.model.rs) << count;
        EXPECT_EQ((std::array{outcome.points, outcome.advantages, outcome.penalties}),
                  (std::array{total(game.player, &MatchManagerModel::pt), total(game.player, &MatchManagerModel::av),
                              total(game.player, &MatchManagerModel::pn)}))
            << count;
        // Penalties are counted before the chance, so a fight that they end in a round that opened it found them
        // there. Only a finishing card opens the chance, so it is played out.
        if (outcome.end == StateMatch::EndDisqualified && (outcome.shown.back().chance || game.player.clashResult->ic))
        {
            // Either sign of a chance is enough to get here, and then both the finishing card and
            // the chance in the replay's report are required. A chance known to the game but
            // absent from the report therefore fails.
            EXPECT_TRUE(WentForTheFinish(game.player) || WentForTheFinish(game.opponent)) << count;
            EXPECT_TRUE(outcome.shown.back().chance) << count;
            reached = true;
        }
    }
    // Without this the test could pass on 3000 fights that never met the case it is about.
    EXPECT_TRUE(reached) << "no fight found its disqualification before a chance";
}

TEST_F(FightRules, ARoundWithoutACardIsAPenaltyAndCostsTheOtherNoUse)
{
    SimulatedFight fight = Start();
    Play(fight, std::nullopt, CardType::Fall);
    EXPECT_TRUE(fight.player.model.np);
    EXPECT_FALSE(fight.opponent.clashData);
    EXPECT_EQ(fight.opponent.card->repeat, fight.opponent.card->max);
    // The side that played pays its card's ec and the side that skipped pays the same card's ed.
    // Whatever both pay alike cancels out in the difference, leaving ec - ed.
    EXPECT_FLOAT_EQ(fight.opponent.clashResult->ec - fight.player.clashResult->ec,
                    fight.opponent.card->content.at->ec - fight.opponent.card->content.at->ed);
}

TEST_F(FightRules, OnlyTheRoundsWinnerCanTurnTheChanceIntoASubmission)
{
    for (const auto [own, other, submits] : {std::tuple(0.6f, 0.5f, true), {0.5f, 0.5f, false}, {0.1f, 0.9f, false}})
    {
        SimulatedFight fight = Start(Situation::OpenGuard, Position::Bottom);
        // The clash is driven step by step here instead of through PlayRound, so the chosen cards
        // are entered by id. Resolve has to come first and open the chance; the values in cv are
        // set after it, and ResolveChance then reads them.
        fight.player.model.cd = Held(fight.player, CardType::FinishMove)->itemId;
        fight.opponent.model.cd = Held(fight.opponent, CardType::PassGuard)->itemId;
        Clash clash(tables, fight.player, fight.opponent);
        ASSERT_EQ(clash.Resolve(), StateMatch::StartChance);
        fight.player.model.cv = own;
        fight.opponent.model.cv = other;
        EXPECT_EQ(clash.ResolveChance(), StateMatch::EndRound);
        // Asked from the opponent's side, so the loser's view finds the end as well. An equal
        // value, 0.5 against 0.5, is not enough for a submission, and the player is left with an
        // advantage instead.
        EXPECT_EQ(fight.opponent.FindEnd(fight.player, 12).has_value(), submits);
        EXPECT_EQ(fight.player.clashResult->av, submits ? 0 : 1);
        EXPECT_EQ(fight.player.card->content.rs.at(fight.player.clashResult->sr).ch, 1) << "the deck's row was changed";
    }
}

TEST_F(FightRules, TheLastRoundIsJudgedOnPointsThenAdvantagesThenPenalties)
{
    const std::tuple<MatchManagerModel, MatchManagerModel, ResolutionMatch> cases[] = {
        {{.pt = 2}, {.av = 9}, ResolutionMatch::Win},
        {{.pt = 2}, {.pt = 2, .av = 1, .pn = 3}, ResolutionMatch::Lose},
        {{.pn = 1}, {.pn = 2}, ResolutionMatch::Win},
        {{.pt = 4, .av = 1}, {.pt = 4, .av = 1}, ResolutionMatch::Draw}};
    for (const auto& [ownRound, otherTotal, result] : cases)
    {
        // The player's score sits in clashResult and the opponent's in the model, so FindEnd has
        // to add the running round to the total. In the second case points are level at 2 and the
        // single advantage decides, despite the three penalties next to it.
        const MatchSide own{.model = {.rd = 12}, .clashResult = ownRound};
        const MatchSide other{.model = otherTotal};
        EXPECT_EQ(own.FindEnd(other, 12)->data.rs, result);
        // With 13 as the last round, round 12 is not final and the same scores end nothing.
        EXPECT_FALSE(own.FindEnd(other, 13));
    }
}

TEST_F(FightRules, UsesRunOutWithinAHandAndADestroyedCardNeverComesBack)
{
    SimulatedFight fight = Start(Situation::HundredKg, Position::Top);
    Play(fight, CardType::StomachKnee, CardType::Defense);
    EXPECT_EQ(fight.player.model.pt, 2);
    EXPECT_FALSE(Held(fight.player, CardType::StomachKnee));
    EXPECT_EQ(Hands::Draw(data.rules, fight.player.cards, Situation::HundredKg, Position::Top).size(), 4u);

    // Taken by reference and edited before Start, because the hands are dealt from these rules
    // when the fight is made.
    auto& rules = data.rules.cardHandRules->rules[Situation::Standing].rules[Position::All];
    rules[CardType::Fall].max = "Fall";
    rules[CardType::Counter] = {.repeat = 3, .max = "Fall", .destroy = "PullToGuard"};
    const SimulatedFight trimmed = Start();
    EXPECT_FALSE(Held(trimmed.player, CardType::Fall));
    const CardPtr counter = Held(trimmed.player, CardType::Counter);
    // The rule allows three repeats, but its max names the fall, and that brings the limit down to
    // 1.
    EXPECT_EQ(counter->max, 1);
    // The opposing card decides: the named PullToGuard destroys the counter, while another counter
    // or no card at all leaves it alone.
    EXPECT_TRUE(Hands::IsDestroyed(data.rules, *counter, Held(trimmed.player, CardType::PullToGuard).get()));
    EXPECT_FALSE(Hands::IsDestroyed(data.rules, *counter, counter.get()));
    EXPECT_FALSE(Hands::IsDestroyed(data.rules, *counter, nullptr));
}

TEST_F(FightRules, ALevelCapAlwaysStartsFromTheTrueLevel)
{
    const RuleGameClashData rules{.levelCapByAvatar = {{10, 5}, {15, 8}, {20, 12}}};
    CardData card;
    card.content.lv = 10;
    // The first entry that reaches the avatar's level gives the cap: level 12 falls under {15, 8}
    // and level 3 under {10, 5}, while the 12 allowed at level 20 leaves the card's 10 as it is.
    // One card goes through all four calls, so a cap taken from the already lowered level would
    // show: after 5, the last call must return to 10. The pair in cp keeps the true level beside
    // the counted one and is empty when nothing was cut.
    for (const auto [avatarLevel, counted] : {std::pair(12, 8), {12, 8}, {3, 5}, {20, 10}})
    {
        ClashUtil::CapCardLevel(rules, card, avatarLevel);
        EXPECT_EQ(card.content.lv, counted);
        EXPECT_EQ(card.cp, counted < 10 ? std::optional(std::array{10, counted}) : std::nullopt);
    }
}

TEST_F(FightRules, GeneratedOpponentsSpendTheirPointsAndFillEveryHandWithCardsTheyMayUse)
{
    OpponentBuilder builder(tables, random);
    for (int level = 1; level <= 30; ++level)
    {
        const AvatarPtr avatar = builder.RandomAvatar(level);
        EXPECT_EQ(avatar->content.at.Sum(), RuleUtil::FindAvatarLevel(data.rules, level)->skp);
        EXPECT_EQ(avatar->content.iv.size(), 2u);

        const CardList deck = builder.Deck(*avatar, true);
        std::set<std::string> ids;
        for (const CardPtr& card : deck)
        {
            ids.insert(card->itemId);
            EXPECT_TRUE(CardUtil::LevelRequirementPass(*avatar, *card) &&
                        CardUtil::AttributeRequirementPass(*avatar, *card));
            EXPECT_LE(card->content.lv, level <= 5 ? 3 : 8);
        }
        // Ids in a set count once, so a deck with the same card twice would fall short of the
        // starter hand's size.
        EXPECT_EQ(ids.size(), data.starter.cards.size());
    }
    EXPECT_TRUE(FindFaults(data).empty()) << "the catalogue was changed";
    EXPECT_EQ(builder.DrawLevel(6, 9, 5), 5);
    EXPECT_EQ(builder.DrawLevel(4, 6, 6), 6);
}

TEST_F(FightRules, TheFlushTakesExactlyTheExcessAndSparesEnergy)
{
    const RuleAvatarData rules{.maxFlushSkpLevel = 5, .flushSkp = 5};
    AvatarData strong;
    strong.content = {.at = {.tc = 30, .en = 10, .st = 20, .fl = 20, .rs = 20}, .lv = 20};
    AvatarData weak;
    weak.content = {.at = {9, 9, 9, 9, 9}, .lv = 6};
    // The weaker avatar's level decides whether anything is flushed: 6 is above the limit of 5,
    // and 5 itself still qualifies.
    EXPECT_FALSE(FlushAttributes(rules, strong, weak).Changed());

    weak.content.lv = 5;
    // The first avatar is the one to be cut, so the weaker one in that place loses nothing.
    EXPECT_FALSE(FlushAttributes(rules, weak, strong).Changed());
    EXPECT_TRUE(FlushAttributes(rules, strong, weak).Changed());
    // The weak avatar's sum is 45 and flushSkp allows 5 more, so 50 of the strong one's 100 points
    // go. An even cut of ten from each attribute would leave en at 0, but it must keep at least 9
    // of its 10.
    EXPECT_EQ(strong.content.at.Sum(), 50);
    EXPECT_GE(strong.content.at.en, 9);
}

// What the server plays again from a report comes to what the fight came to, over fights of every level and kind of
// play, card skips included.
TEST_F(FightRules, SelfPlayedFightsReplayOnTheServerToTheSameOutcomeAndPay)
{
    Random random(7);
    OpponentBuilder builder(tables, random);
    std::set<StateMatch> ends;
    for (int count = 0; count < 500; ++count)
    {
        // The level goes by count % 5 and the style of play by count % 3. As 5 and 3 share no
        // factor, the 500 fights cover all fifteen pairings.
        const int level = std::array{1, 5, 12, 20, 30}[count % 5];
        const auto corner = [&] {
            const AvatarPtr avatar = builder.RandomAvatar(level);
            return FightCorner{avatar, builder.Deck(*avatar, true)};
        };
        FightCorner player = corner();
        Testing::FightAgainstComputer fight(tables, std::move(player), corner(), FightDice(random.Next() >> 11));
        for (int round = 0; !fight.IsOver() && round < tables.Game().maxRounds; ++round)
        {
            const CardList& hand = fight.fight.player.model.cs;
            // Style 0 plays the last card in hand, style 1 leaves the choice to the computer, and
            // style 2 does the same but skips now and then. An empty hand is a skip in every
            // style, which also keeps back() off an empty list.
            const int style = count % 3;
            const bool skips = hand.empty() || (style == 2 && random.Range(0, 3) == 0);
            fight.PlayRound(skips   ? nullptr
                            : style ? ChooseComputerCard(fight.fight.player.model, {}, random)
                                    : hand.back(),
                            random);
        }
        ASSERT_TRUE(fight.IsOver()) << count;
        EXPECT_EQ(fight.Disagreement(data), "") << "fight " << count;
        ends.insert(fight.fight.player.model.st);
    }
    // Agreement means little if the fights all end alike, so these three endings must have
    // occurred; others may occur too.
    EXPECT_THAT(ends,
                testing::IsSupersetOf({StateMatch::EndPoint, StateMatch::EndFinalized, StateMatch::EndDisqualified}));
}
}
}
