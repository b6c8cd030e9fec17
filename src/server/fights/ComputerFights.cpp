/*
 * Builds both corners of a fight against the computer and plays reported rounds again to learn
 * their result. Opponent chooses the computer's levels when a fight is opened; Replay and
 * ReplayUntil later rebuild the fight from the store, the dice and the report. Both hand their
 * play to PlayAwayText, which runs it off the core and returns its result as text when the call
 * runs again. Plays therefore carry copies of what they need from the call, and read the fighter
 * from the store they are given.
 */
#include "server/fights/ComputerFights.hpp"

#include "records/rules/CardRules.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/events/Entries.hpp"
#include "server/fights/FightEarnings.hpp"
#include "server/player/Inventory.hpp"

namespace Ferrowind::Server::ComputerFights
{
namespace
{
bool HasFinished(const Json& tutorials, Tutorial tutorial)
{
    // The mere presence of the name counts, whatever its value. Data that is not an object counts
    // as nothing finished.
    return tutorials.is_object() && tutorials.contains(EnumName(tutorial));
}

/// The lowest tier of the card's family that the catalogue lists.
std::shared_ptr<const CardData> FirstListedTier(const GameData& data, std::string_view cardId)
{
    const int number = CardUtil::GetNumber(cardId);
    for (int tier = 0; tier < CardStatisticData::tierCount; ++tier)
    {
        if (auto listed = data.FindCard(CardUtil::MakeId(number, tier)))
        {
            return listed;
        }
    }
    return nullptr;
}
}

MatchTables Tables(const GameData& data)
{
    return {data.rules, data.cards, data.avatars, data.products};
}

MatchTables Tables(const Call& call)
{
    return Tables(call.data);
}

ComputerOpponent Opponent(Call& call, const AvatarData& avatar, TypeMatch type)
{
    ComputerOpponent opponent{.playerLevel = avatar.content.lv};
    if (type == TypeMatch::PVE)
    {
        // An account without saved tutorials has finished neither, so it meets the sparring
        // partner. It goes on doing so until both sparring tutorials are done.
        const Json tutorials = ParseJson(UserData::Get(call, "tutorials").value_or("{}"));
        opponent.sparringPartner =
            !HasFinished(tutorials, Tutorial::Sparring) || !HasFinished(tutorials, Tutorial::Sparring2);
    }
    if (type == TypeMatch::PVA)
    {
        // The computer stands in for an event's opponent within the event's levels.
        if (const std::optional<EventData> event = Entries::EventOfFight(call, avatar.characterId, type))
        {
            const RuleGameMatchData window = MatchWindow(call.rules, avatar.content.lv);
            opponent.minLevel = event->matchmaking ? window.min : event->start_level;
            // The upper bound is one past the last level: a window of 10 to 14 gives minLevel 10
            // and maxLevel 15.
            opponent.maxLevel = (event->matchmaking ? window.max : event->end_level) + 1;
        }
    }
    return opponent;
}

FightCorner PlayerCorner(Database& store, const GameData& data, const AccountId& account, std::string_view characterId)
{
    // Of the avatar a fight reads its level, body, gender and attributes alone, and its hand.
    const auto fighter = store.One<std::tuple<int, int, int, AvatarAttributeData, std::vector<std::string>>>(
        "SELECT lv, json_extract(content, '$.tp'), json_extract(content, '$.gd'), json_extract(content, '$.at'), hand "
        "FROM avatars WHERE id = ? AND account_id = ?",
        characterId, account);
    // The query asks for the avatar and its account together, so another account's avatar is
    // refused just like one that does not exist.
    Require(fighter.has_value(), "invalid_avatar");
    FightCorner corner{std::make_shared<AvatarData>(), {}};
    corner.avatar->characterId = characterId;
    std::tie(corner.avatar->content.lv, corner.avatar->content.tp, corner.avatar->content.gd, corner.avatar->content.at,
             std::ignore) = *fighter;
    using Row = std::tuple<int, int, int>;
    // The account's cards are read once into a map, since each card in the hand needs several
    // lookups, one for itself and up to one per tier for its family.
    std::unordered_map<std::string, Row> held;
    for (auto& [id, xp, level, premium] : store.All<std::tuple<std::string, int, int, int>>(
             "SELECT item_id, xp, level, premium FROM cards WHERE account_id = ?", account))
    {
        held.emplace(std::move(id), Row{xp, level, premium});
    }
    // A family's progress is kept on its lowest tier that is held.
    const auto family = [&](std::string_view id) {
        const int number = CardUtil::GetNumber(id);
        for (int tier = 0; tier < CardStatisticData::tierCount; ++tier)
        {
            if (const auto row = held.find(CardUtil::MakeId(number, tier)); row != held.end())
            {
                return row->second;
            }
        }
        // Zeros leave the choice to the other values when the highest is taken below.
        return Row{};
    };
    for (const std::string& id : std::get<4>(*fighter))
    {
        const auto listed = data.FindCard(id);
        const auto own = held.find(id);
        // A card that the catalogue no longer lists, or that the account no longer holds, is left
        // out, so the deck can be smaller than the saved hand.
        if (!listed || own == held.end())
        {
            continue;
        }
        // As the game reads the card: as held, with the catalogue's faces, at the level of its family.
        const auto card = std::make_shared<CardData>();
        card->itemId = id;
        card->itemInstanceId = Inventory::InstanceId(account, id);
        card->displayName = listed->displayName;
        card->content.id = id;
        card->content.at = listed->content.at;
        card->content.rs = listed->content.rs;
        const auto first = FirstListedTier(data, id);
        const auto [xp, level, premium] = own->second;
        const auto [familyXp, familyLevel, familyPremium] = family(id);
        // Experience, level and premium are each the highest of three sources, taken separately:
        // the card held, its family's lowest held tier, and the lowest tier listed. A card held at
        // level 2, with its family at 5 and the catalogue at 1, fights at level 5.
        card->content.xp = std::max({xp, familyXp, first ? first->content.xp : 0});
        card->content.lv = std::max({level, familyLevel, first ? first->content.lv : 0});
        card->content.pm = std::max({premium, familyPremium, first ? first->content.pm : 0});
        corner.deck.push_back(card);
    }
    return corner;
}

FightCorner PlayerCorner(Call& call, std::string_view characterId)
{
    return PlayerCorner(call.db, call.data, call.account, characterId);
}

namespace
{
/// Mark a play that failed, or that the rules refused, with which no played fight's text begins.
constexpr char playFailed = '!';
constexpr char playRefused = '?';
}

std::optional<std::string> PlayAwayText(Call& call, std::string_view fight,
                                        const std::function<Play<std::string>()>& make)
{
    // The result starts with the name of its fight and a line break, as in "a7/42" and then the
    // outcome. That prefix is how the call, when it runs again, tells whether the result belongs
    // to the fight it now asks about.
    const std::string basis = fmt::format("{}\n", fight);
    const std::string played = call.AwaitQuick(
        [&]() -> QuickWork {
            // The work runs on another thread and may outlast this call's frame, so it captures
            // copies. The play is made here, inside the outer function, so that a call which
            // already has its result does not make it.
            return [data = call.server.data, play = make(), basis](Database& store) -> std::string {
                try
                {
                    const std::optional<std::string> result = store.ReadTogether([&] { return play(store, *data); });
                    return basis + result.value_or(std::string());
                }
                catch (const Refusal& refusal)
                {
                    // Only text returns from the work, so exceptions travel as a mark and their
                    // message, and are thrown again below where the call can answer them.
                    return basis + playRefused + refusal.what();
                }
                catch (const std::exception& error)
                {
                    return basis + playFailed + error.what();
                }
            };
        },
        {QuickLaneOf(call.account)});
    // A result played for another fight is dropped, and the caller sees the same as for a fight
    // that could not be played.
    if (!played.starts_with(basis))
        return std::nullopt;
    std::string text = played.substr(basis.size());
    if (text.starts_with(playRefused))
        throw Refusal(text.substr(1));
    if (text.starts_with(playFailed))
        throw std::runtime_error(fmt::format("Playing a fight again failed: {}", text.substr(1)));
    // Empty text stands for a play that returned nothing, so a play must not use it as a result.
    // PlayAway passes JSON text, which is not empty.
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

std::optional<FightOutcome> Replay(Call& call, const std::string& characterId, TypeMatch type, const FightDice& dice,
                                   bool surrendered, DateTime openedAt, const std::function<Report()>& read)
{
    // May capture by reference, because it is called, if at all, before Replay returns. The play
    // it returns lives longer and holds its own copies, the report included.
    const auto make = [&]() -> Play<FightOutcome> {
        // The time the fight has been open is fixed when the play is made, so waiting for a free
        // thread adds nothing to it.
        return
            [account = call.account, characterId, type, report = read(), dice, surrendered, open = call.now - openedAt,
             limits = call.settings.fights](Database& store, const GameData& data) -> std::optional<FightOutcome> {
                const MatchTables tables = Tables(data);
                // The player's corner is read from the store when the play runs, whereas the
                // computer's follows from the dice and the reported opponent. The same dice must
                // be used for both the corner and the rounds, or the fight would differ from the
                // one dealt.
                ComputerFightStart start{.player = PlayerCorner(store, data, account, characterId),
                                         .computer = MakeComputerCorner(tables, dice, report.opponent),
                                         .type = type,
                                         .lastRound = data.rules.gameRules->maxRounds};
                std::optional<FightOutcome> outcome =
                    ReplayComputerFight(tables, std::move(start), dice, report.rounds, surrendered);
                // Each round, the last one included, takes its time.
                if (!outcome || open < limits.Shortest(outcome->shown))
                {
                    return std::nullopt;
                }
                // The rest is what the settlement needs, and all that the core reads back.
                outcome->cards.clear();
                // The shown rounds may go only now, since the time check above needed them.
                outcome->shown.clear();
                return outcome;
            };
    };
    // Avatar and seed together name the fight, so a result for the same avatar under an earlier
    // seed is not taken for this one.
    return PlayAway<FightOutcome>(call, fmt::format("{}/{}", characterId, dice.Seed()), make);
}

std::optional<Reached> ReplayUntil(Call& call, const std::string& characterId, TypeMatch type,
                                   const ComputerOpponent& opponent, const FightDice& dice,
                                   const std::vector<PlayedRound>& rounds)
{
    // Unlike in Replay, the play is made at once, even when the result is already there, since the
    // opponent and rounds arrive read and need only be copied.
    Play<Reached> play = [account = call.account, characterId, type, opponent, dice,
                          rounds](Database& store, const GameData& data) -> std::optional<Reached> {
        const MatchTables tables = Tables(data);
        ComputerFightStart start{.player = PlayerCorner(store, data, account, characterId),
                                 .computer = MakeComputerCorner(tables, dice, opponent),
                                 .type = type,
                                 .lastRound = data.rules.gameRules->maxRounds};
        const std::optional<ComputerFight> fight = PlayReported(tables, std::move(start), dice, rounds, false);
        // A hand is reported only for a fight that can go straight on to another round. One that
        // is over, or still waits for a chance to be settled, yields nothing, just like rounds
        // that do not fit.
        if (!fight || fight->IsOver() || fight->AwaitsChance())
        {
            return std::nullopt;
        }
        Reached reached{.shown = fight->Outcome().shown};
        for (const CardPtr& card : fight->Hand())
        {
            // Ids stand in for the cards because the result travels as JSON text.
            reached.hand.push_back(card->itemId);
        }
        return reached;
    };
    return PlayAway<Reached>(call, fmt::format("{}/{}", characterId, dice.Seed()), std::move(play));
}
}
