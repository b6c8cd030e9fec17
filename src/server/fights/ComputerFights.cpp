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

MatchTables Tables(const Call& call)
{
    return {call.rules, call.data.cards, call.data.avatars, call.data.products};
}

ComputerOpponent Opponent(Call& call, const AvatarData& avatar, TypeMatch type)
{
    ComputerOpponent opponent{.playerLevel = avatar.content.lv};
    if (type == TypeMatch::PVE)
    {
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
            opponent.maxLevel = (event->matchmaking ? window.max : event->end_level) + 1;
        }
    }
    return opponent;
}

FightCorner PlayerCorner(Call& call, std::string_view characterId)
{
    FightCorner corner{std::make_shared<AvatarData>(Avatars::Load(call, characterId)), {}};
    for (const std::string& id : Avatars::Hand(call, characterId))
    {
        const auto listed = call.data.FindCard(id);
        if (!listed || !Inventory::HasCard(call, id))
        {
            continue;
        }
        // As the game reads the card: as held, with the catalogue's faces, at the level of its family.
        const auto card = std::make_shared<CardData>(FromJson<CardData>(Inventory::DescribeCard(call, id)));
        card->displayName = listed->displayName;
        card->content.at = listed->content.at;
        card->content.rs = listed->content.rs;
        const Inventory::CardProgress family = Inventory::LoadProgress(call, id);
        const auto first = FirstListedTier(call.data, id);
        card->content.lv = std::max({card->content.lv, family.lv, first ? first->content.lv : 0});
        card->content.xp = std::max({card->content.xp, family.xp, first ? first->content.xp : 0});
        card->content.pm = std::max({card->content.pm, family.pm, first ? first->content.pm : 0});
        corner.deck.push_back(card);
    }
    return corner;
}

std::optional<FightOutcome> Replay(Call& call, const std::string& characterId, TypeMatch type,
                                   const ComputerOpponent& opponent, const FightDice& dice,
                                   const std::vector<PlayedRound>& rounds, bool surrendered)
{
    const MatchTables tables = Tables(call);
    ComputerFightStart start{.player = PlayerCorner(call, characterId),
                             .computer = MakeComputerCorner(tables, dice, opponent),
                             .type = type,
                             .lastRound = call.rules.gameRules->maxRounds};
    return ReplayComputerFight(tables, std::move(start), dice, rounds, surrendered);
}
}
