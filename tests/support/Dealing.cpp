#include "support/Dealing.hpp"

#include "base/Numbers.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/combat/Fight.hpp"
#include "hosting/TestServer.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/RuleUtil.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/player/Inventory.hpp"
#include "support/FightPlayer.hpp"
#include "support/Veteran.hpp"
#include "texts/common.hpp"

#include <deque>

namespace Ferrowind::Testing
{
namespace
{
using Stance = std::pair<Situation, Position>;

constexpr Stance opening{Situation::Standing, Position::All};
constexpr int mostFights = 10;

std::string Name(Stance stance)
{
    return fmt::format("{} {}", EnumName(stance.first), EnumName(stance.second));
}

CardPtr Listed(const std::string& cardId)
{
    CardPtr card = CardUtil::Find(SharedGameData()->cards, cardId);
    if (!card)
        throw std::invalid_argument("no card " + cardId);
    return card;
}

/// The catalogue's cards of the avatar's hand.
CardList Hand()
{
    CardList hand;
    for (const std::string& id : AvatarManager::Instance()->CardsInAvatarHand())
        hand.push_back(Listed(id));
    return hand;
}

Stance From(const CardData& card)
{
    return {card.content.at->st, card.content.at->ps};
}

/// Where the card's player stands once it wins; nothing when it keeps the stance or ends the fight.
std::optional<Stance> To(const CardData& card)
{
    const Stance from = From(card);
    for (const CardResolutionData& row : card.content.rs)
    {
        const Stance to{row.ns, row.np == Position::All ? from.second : row.np};
        if (row.ns != Situation::Fim && to != from)
            return to;
    }
    return std::nullopt;
}

/// The fewest of these cards, the earlier ones first, that lead from one stance to the other. Nothing when none do.
std::optional<CardList> Route(const CardList& cards, Stance from, Stance goal)
{
    std::map<Stance, CardPtr> reachedBy{{from, nullptr}};
    for (std::deque<Stance> next{from}; !next.empty() && !reachedBy.contains(goal); next.pop_front())
        for (const CardPtr& card : cards)
            if (const auto to = To(*card); to && From(*card) == next.front() && reachedBy.emplace(*to, card).second)
                next.push_back(*to);
    if (!reachedBy.contains(goal))
        return std::nullopt;
    CardList route;
    for (Stance at = goal; at != from; at = From(*route.front()))
        route.insert(route.begin(), reachedBy.at(at));
    return route;
}

using Points = AvatarAttributeData;

constexpr std::array attributes{&Points::tc, &Points::en, &Points::st, &Points::fl, &Points::rs};

int Points::* Member(AttributeRequirement attribute)
{
    switch (attribute)
    {
    case AttributeRequirement::Flexibility: return &Points::fl;
    case AttributeRequirement::Technique: return &Points::tc;
    case AttributeRequirement::Strength: return &Points::st;
    case AttributeRequirement::Resistance: return &Points::rs;
    case AttributeRequirement::Energy: return &Points::en;
    default: return nullptr;
    }
}

/// Raises the avatar to the lowest level that these cards allow, and tells how the player would spend the points that
/// it brings: on what the cards ask for first, and what is left evenly on the rest. Points once spent stay where they
/// are, so a later card may ask for a higher level than its own.
Points Raise(Server::Call& call, const CardList& cards)
{
    AvatarData avatar = Server::Avatars::LoadCurrent(call);
    Points points = avatar.content.at;
    int level = std::max(avatar.content.lv, 1);
    for (const CardPtr& card : cards)
    {
        level = std::max(level, card->content.at->lr);
        if (const auto member = Member(card->content.at->ar))
            points.*member = std::max(points.*member, card->content.at->av);
    }
    const auto fits = [&](int at) {
        const int most = RuleUtil::MaxAttribute(call.rules, at);
        return points.Sum() <= RuleUtil::FindAvatarLevel(call.rules, at)->skp &&
               std::ranges::all_of(attributes, [&](const auto member) { return points.*member <= most; });
    };
    for (; !fits(level); ++level)
        if (!RuleUtil::FindAvatarLevel(call.rules, level + 1))
            throw std::runtime_error("no level has the attribute points that the cards ask for");
    const int xp = call.rules.progressionRules->avatarProgression.at(level - 1).xp - avatar.content.xp;
    if (xp > 0)
        Server::Experience::Grant(call, avatar.content, xp);
    Server::Avatars::Save(call, avatar);

    const int most = RuleUtil::MaxAttribute(call.rules, level);
    for (int spare = RuleUtil::FindAvatarLevel(call.rules, level)->skp - points.Sum(); spare > 0;)
        for (const auto member : attributes)
            if (spare > 0 && points.*member < most)
                ++(points.*member), --spare;
    return points;
}

/// Starts the game again, as a player who closes it and opens it anew, from whatever screen or fight it shows, and
/// waits for home, which may first announce a level that the avatar has risen to.
void StartAgain(Driver& game)
{
    game.Restart();
    if (!game.WaitUntil([&] { return ApproachHome(game) || (game.Tap(Texts::common::oss()) && false); }))
        throw std::runtime_error("the home screen never came, in " + game.SceneName());
}

/// Gives the avatar these cards, and swaps each into the hand for a card of its slot that the route does not need.
void Equip(Driver& game, const CardList& wanted, const CardList& route, CardList hand)
{
    std::string characterId;
    AvatarAttributeData points;
    game.OnServer([&](Server::Call& call) {
        points = Raise(call, wanted);
        characterId = Server::Avatars::LoadCurrent(call).characterId;
        for (const CardPtr& each : wanted)
            Server::Inventory::AddCard(call, each->itemId);
    });
    Json attributes = points;
    attributes["characterId"] = characterId;
    CallServer(game.GetServices(), "updateAvatarAttributes", attributes);

    const RuleData& rules = SharedGameData()->rules;
    for (const CardPtr& coming : wanted)
    {
        const auto leaving = std::ranges::find_if(hand, [&](const CardPtr& each) {
            return !CardUtil::IsFixed(*each) && CardUtil::CanReplace(rules, *coming, *each) &&
                   !CardUtil::Find(route, each->itemId) && !CardUtil::Find(wanted, each->itemId);
        });
        if (leaving == hand.end())
            throw std::runtime_error("no card of the hand makes way for " + coming->itemId);
        CallServer(game.GetServices(), "swapCard",
                   {{"CharacterId", characterId}, {"CurrentId", (*leaving)->itemId}, {"NewId", coming->itemId}});
        *leaving = coming;
    }
}
}

std::string CardIdOf(const std::string& card)
{
    const auto number = Numbers::ParseInteger(card);
    if (!number)
        return Listed(card)->itemId;
    CardPtr first;
    for (const CardPtr& each : SharedGameData()->cards)
        if (CardUtil::GetNumber(each->itemId) == *number &&
            (!first || CardUtil::GetTier(each->itemId) < CardUtil::GetTier(first->itemId)))
            first = each;
    if (!first)
        throw std::invalid_argument("no card " + card);
    return first->itemId;
}

void ArmFor(Driver& game, const std::string& cardId)
{
    // A fight that an earlier card was dealt in is left as a player who closes the game leaves it.
    StartAgain(game);
    const CardPtr card = Listed(cardId);
    CardList hand = Hand();
    const auto held = [&](const CardPtr& each) { return CardUtil::Find(hand, each->itemId) != nullptr; };

    // The hand's own cards first, then the first tiers that ask for the lowest level.
    CardList candidates;
    std::ranges::copy_if(SharedGameData()->cards, std::back_inserter(candidates),
                         [](const CardPtr& each) { return each->content.at->mu == 0; });
    std::ranges::stable_sort(candidates, {},
                             [&](const CardPtr& each) { return std::pair(!held(each), each->content.at->lr); });
    const std::optional<CardList> route = Route(candidates, opening, From(*card));
    if (!route)
        throw std::runtime_error("no cards lead from standing to " + Name(From(*card)));
    CardList wanted = *route;
    wanted.push_back(card);
    std::erase_if(wanted, held);
    if (!wanted.empty())
        Equip(game, wanted, *route, hand);
    StartAgain(game);
}

void NearLevelUp(Driver& game, int toGo)
{
    StartAgain(game);
    game.OnServer([toGo](Server::Call& call) {
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        const std::vector<RuleProgressionAvatarData>& levels = call.rules.progressionRules->avatarProgression;
        if (avatar.content.lv >= levels.back().level)
            throw std::invalid_argument("the avatar is at the top level");
        const int xp = levels.at(avatar.content.lv).xp - toGo - avatar.content.xp;
        if (xp <= 0)
            throw std::invalid_argument(fmt::format("the avatar is {} short of its next level already", xp + toGo));
        Server::Experience::Grant(call, avatar.content, xp);
        Server::Avatars::Save(call, avatar);
    });
    StartAgain(game);
}

void SparUntilDealt(Driver& game, const std::string& cardId)
{
    const Stance goal = From(*Listed(cardId));
    const CardList deck = Hand();
    FightPlayer player(game);
    for (int fight = 0; fight < mostFights; ++fight)
    {
        player.Tap("SoloTraining");
        player.Tap("Sparring");
        player.Tap("Ready");
        while (player.AwaitTurn())
        {
            if (CardUtil::Find(FightPlayer::Hand(), cardId))
                return;
            // The card of the hand after whose win the fewest rounds are left; none that would end the fight.
            const MatchManagerModel& now = Fight::Side(true).model;
            CardPtr best;
            std::size_t fewest = std::numeric_limits<std::size_t>::max();
            for (const CardPtr& card : FightPlayer::Hand())
            {
                const auto left = Route(deck, To(*card).value_or(Stance{now.sn, now.ps}), goal);
                if (left && left->size() < fewest && !CardUtil::IsFinish(card->content.at->tp))
                    best = card, fewest = left->size();
            }
            if (best)
                player.Play(*best);
            else
                player.Skip();
        }
        player.Leave();
        if (!game.WaitUntil([&] { return ComeHomeFromResults(game); }))
            throw std::runtime_error("the results did not lead home");
    }
    throw std::runtime_error(fmt::format("{} was not dealt in {} fights", cardId, mostFights));
}
}
