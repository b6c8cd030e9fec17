#include "game/match/clients/PeerMessages.hpp"

#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/RuleUtil.hpp"

#include <cmath>

namespace Ferrowind::PeerMessages
{
namespace
{
constexpr int largestHand = 5;
constexpr int largestGain = 20;
constexpr int mostUses = 20;

bool Within(int value, int least, int most)
{
    return value >= least && value <= most;
}

bool IsSound(const MatchTables& tables, const AvatarData& avatar)
{
    const AvatarContentData& content = avatar.content;
    const auto isAttribute = [&](int value) { return Within(value, 0, tables.rules.avatarRules->avatarMaxAttValue); };
    return tables.FindAvatar(content.tp, content.gd) && RuleUtil::FindAvatarLevel(tables.rules, content.lv) &&
           std::isfinite(avatar.energy) &&
           std::ranges::all_of(std::array{content.at.tc, content.at.en, content.at.st, content.at.fl, content.at.rs},
                               isAttribute);
}

bool IsSound(const MatchTables& tables, StateMatch state, const MatchManagerModel& data)
{
    switch (state)
    {
    case StateMatch::Search:
    case StateMatch::Lobby:
    case StateMatch::ReadyToPlay:
    case StateMatch::StartGame: return data.at && IsSound(tables, *data.at);
    case StateMatch::EndRound:
        return Within(data.pt, 0, largestGain) && Within(data.av, 0, largestGain) && Within(data.pn, 0, 1) &&
               !EnumName(data.sn).empty() && !EnumName(data.ps).empty();
    case StateMatch::EndChance: return std::isfinite(data.cv) && data.cv <= 1;
    case StateMatch::EndSurrender: return data.sd;
    case StateMatch::StartRound:
    case StateMatch::EndResolution:
    case StateMatch::StartChance:
    case StateMatch::EndPoint:
    case StateMatch::EndFinalized:
    case StateMatch::EndDisqualified: return true;
    default: return false;
    }
}
}

MatchManagerSyncModel Read(const MatchTables& tables, int code, std::string_view content, std::string_view senderId)
{
    MatchManagerSyncModel message{static_cast<StateMatch>(code), FromJson<MatchManagerModel>(ParseJson(content))};
    if (message.data.userId != senderId)
    {
        throw JsonError("it is in the name of somebody else");
    }
    if (!IsSound(tables, message.state, message.data))
    {
        throw JsonError("no fight has such a message");
    }
    return message;
}

bool ResolveHand(const MatchTables& tables, const CardList& hand, Situation situation, Position position)
{
    for (const CardPtr& card : hand)
    {
        const CardPtr listed = CardUtil::Find(tables.cards, card->itemId);
        if (!listed || listed->content.at->st != situation || listed->content.at->ps != position ||
            card->content.rs.size() != listed->content.rs.size() || !Within(card->max, 0, mostUses))
        {
            return false;
        }
        card->displayName = listed->displayName;
        card->content.at = listed->content.at;
        card->content.rs = listed->content.rs;
        card->fix = CardUtil::IsFixed(*card);
    }
    return std::ssize(hand) <= largestHand;
}
}
