/*
 * Opens a reward pack: it looks up the rules for the type, pays the currencies, then trains held
 * cards, adds premium cards and hands out products. Each step writes through `Wallet` or
 * `Inventory` and returns the JSON that describes what it gave. Random choices come from the
 * call's `Draws()`, so the order of the steps also decides which draw serves which reward.
 */
#include "server/player/Packs.hpp"

#include "records/rules/CardRules.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Wallet.hpp"

#include <set>

namespace Ferrowind::Server::Packs
{
namespace
{
/// A value below 1 is the chance of one; any other is a count.
int Roll(Call& call, float value)
{
    // 0.25 is a one in four chance of a single item, 1 is exactly one, and 2.7 is cut down to 2.
    return value < 1 ? call.Draws().Chance(value) : static_cast<int>(value);
}

/// A card that can rise no further pays checks instead.
Json TrainCard(Call& call, std::string_view cardId, int xp)
{
    Inventory::CardProgress progress = Inventory::LoadProgress(call, cardId);
    const int most = call.rules.progressionRules->cardProgression.back().xp;
    const int oldXp = progress.xp;
    // Checks are paid only when the card was already at the top before this pack. With a top of
    // 1000 and 100 to add, a card at 950 stops at 1000 and gets no checks; the next time it gets
    // 100.
    const int check = oldXp >= most ? xp : 0;
    // The outer `max` keeps a card that already stands above the top from losing experience.
    progress.xp = std::max(oldXp, std::min(oldXp + xp, most));
    Inventory::SaveProgress(call, progress);
    Wallet::Grant(call, CurrencyCode::check, check);
    return {{"ItemInstanceId", Inventory::InstanceId(call, progress.itemId)},
            {"xp", progress.xp},
            {"oldXp", oldXp},
            {"check", check}};
}

Json TrainCards(Call& call, const RulePackTypeData& pack)
{
    std::vector<std::string> families = Inventory::CardIds(call);
    // `unique` drops only neighbours, so it needs the sorted ids, in which the tiers of a family
    // stand together. Each family then counts once in the draw.
    const auto duplicates = std::ranges::unique(families, {}, CardUtil::GetNumber);
    families.erase(duplicates.begin(), duplicates.end());
    call.Draws().Shuffle(families);
    // Cutting a shuffled list picks at random without repeats; with fewer families than the pack
    // trains, all of them are taken.
    families.resize(std::min<std::size_t>(families.size(), pack.quantityCards));

    Json cards = Json::array();
    for (const std::string& id : families)
        cards.push_back(TrainCard(call, id, pack.xpCard));
    return cards;
}

Json GivePremiumCards(Call& call, int count)
{
    // Starts with the families already held, so that a pack gives no second tier of them.
    std::set<int> seen;
    for (const std::string& id : Inventory::CardIds(call))
        seen.insert(CardUtil::GetNumber(id));
    std::vector<std::string> candidates;
    // The insert runs before the premium test, so the first catalogue card of a new family decides
    // for that family, even when it is not premium.
    for (const CardPtr& card : call.data.cards)
        if (seen.insert(CardUtil::GetNumber(card->itemId)).second && card->content.pm == 1)
            candidates.push_back(card->itemId);
    call.Draws().Shuffle(candidates);
    candidates.resize(std::min<std::size_t>(candidates.size(), count));

    Json cards = Json::array();
    for (const std::string& id : candidates)
    {
        Inventory::AddCard(call, id);
        cards.push_back(Inventory::DescribeCard(call, id));
    }
    return cards;
}

Json GiveItems(Call& call, const RulePackTypeData& pack)
{
    const std::pair<const char*, float> odds[] = {{ProductId::restRecovery, pack.xpRecovery},
                                                  {ProductId::xpBoost, pack.xpBoost},
                                                  {ProductId::cardXpBoost, pack.xpCardBoost},
                                                  {ProductId::resetSkillPoints, pack.resetSkp}};
    Json items = Json::array();
    for (const auto& [id, value] : odds)
    {
        const int count = Roll(call, value);
        if (count == 0)
            continue;
        Inventory::AddProduct(call, id, count);
        ProductData item = Inventory::DescribeProduct(call, id);
        item.usesIncrementedBy = count;
        items.push_back(item);
    }
    return items;
}
}

Json Open(Call& call, std::string_view type)
{
    const RulePackTypeData* pack = RuleUtil::FindPack(call.rules, type);
    Require(pack != nullptr, "unknown_pack");
    Wallet::Grant(call, CurrencyCode::token, pack->token);
    Wallet::Grant(call, CurrencyCode::check, pack->check);
    Wallet::Grant(call, CurrencyCode::pdd, pack->pdd);
    // Braced lists are evaluated from left to right, so training comes before the premium cards
    // are added, and a card won here gets no experience from the same pack.
    return {{"Type", pack->type},
            {"Token", pack->token},
            {"Check", pack->check},
            {"PDD", pack->pdd},
            {"XpCard", pack->xpCard},
            {"cards", TrainCards(call, *pack)},
            {"premiumToAdd", GivePremiumCards(call, Roll(call, pack->premium))},
            {"itemsToAdd", GiveItems(call, *pack)}};
}
}
