/*
 * Turns the text of a phase message into a record that the fight can merge, or throws with the
 * reason. Read parses the JSON, compares the user in it with the sender, and has Problem judge the
 * fields that matter for that phase; fighters go on to FighterProblem. The cards of a StartGame
 * message are not judged there, since that takes the situation and position of the fight.
 * ResolveHand does it later, just before the merge.
 */
#include "game/match/clients/PeerMessages.hpp"

#include "fight/rules/Hands.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/RuleUtil.hpp"

#include <fmt/format.h>

#include <cmath>

namespace Ferrowind::PeerMessages
{
namespace
{
constexpr int largestGain = 20;

bool Within(int value, int least, int most)
{
    return value >= least && value <= most;
}

/// What keeps a fighter off the mat; nothing when it may fight.
std::optional<std::string> FighterProblem(const MatchTables& tables, const AvatarData& avatar)
{
    const AvatarContentData& content = avatar.content;
    if (!tables.FindAvatar(content.tp, content.gd))
    {
        return "its fighter is of no known kind";
    }
    if (!RuleUtil::FindAvatarLevel(tables.rules, content.lv))
    {
        return fmt::format("its fighter's level {} is unknown", content.lv);
    }
    // JSON numbers end up in a float here, and an infinity or NaN would spread through every sum
    // made with it.
    if (!std::isfinite(avatar.energy))
    {
        return "its fighter's energy is not a number";
    }
    // The upper bound comes from the loaded rules, so it moves with them. Both ends are allowed: 0
    // and the maximum itself pass.
    const int most = tables.rules.avatarRules->avatarMaxAttValue;
    const AvatarAttributeData& attributes = content.at;
    for (const auto& [name, value] :
         {std::pair("tc", attributes.tc), std::pair("en", attributes.en), std::pair("st", attributes.st),
          std::pair("fl", attributes.fl), std::pair("rs", attributes.rs)})
    {
        if (!Within(value, 0, most))
        {
            return fmt::format("its fighter's attribute {} is {}, outside 0 to {}", name, value, most);
        }
    }
    return std::nullopt;
}

/// What is wrong with a phase's message; nothing when it is sound.
std::optional<std::string> Problem(const MatchTables& tables, StateMatch state, const MatchManagerModel& data)
{
    const auto unless = [](bool sound) {
        return sound ? std::nullopt : std::optional<std::string>("no fight has such a message");
    };
    switch (state)
    {
    case StateMatch::Search:
    case StateMatch::Lobby:
    case StateMatch::ReadyToPlay:
    case StateMatch::StartGame: return data.at ? FighterProblem(tables, *data.at) : "it has no fighter";
    case StateMatch::EndRound:
        // Gains run from 0 to 20 inclusive, so 20 passes and 21 is refused. An enum value without
        // a name is refused too.
        return unless(Within(data.pt, 0, largestGain) && Within(data.av, 0, largestGain) && Within(data.pn, 0, 1) &&
                      !EnumName(data.sn).empty() && !EnumName(data.ps).empty());
    // The comparison alone would let negative infinity through, hence the test for a finite value.
    case StateMatch::EndChance: return unless(std::isfinite(data.cv) && data.cv <= 1);
    case StateMatch::EndSurrender: return unless(data.sd);
    case StateMatch::StartRound:
    case StateMatch::EndResolution:
    case StateMatch::StartChance:
    case StateMatch::EndPoint:
    case StateMatch::EndFinalized:
    case StateMatch::EndDisqualified: return std::nullopt;
    default: return "no fight has such a message";
    }
}
}

MatchManagerSyncModel Read(const MatchTables& tables, int code, std::string_view content, std::string_view senderId)
{
    // The cast accepts any number. A code that is no phase of a fight falls to the default case of
    // Problem and is refused there.
    MatchManagerSyncModel message{static_cast<StateMatch>(code), FromJson<MatchManagerModel>(ParseJson(content))};
    if (message.data.userId != senderId)
    {
        throw JsonError("it is in the name of somebody else");
    }
    if (const std::optional<std::string> problem = Problem(tables, message.state, message.data))
    {
        throw JsonError(*problem);
    }
    return message;
}

bool ResolveHand(const MatchTables& tables, const CardList& hand, Situation situation, Position position)
{
    // This must come before the loop, which looks up each card in the catalogue and uses the
    // result without a null test.
    if (!Hands::IsSoundHand(tables.cards, hand, situation, position))
    {
        return false;
    }
    // The cards are changed through their pointers, so the caller's message holds the catalogue's
    // values afterwards, although the list itself is const. The fix flag is set last because it is
    // worked out from the card as it then stands.
    for (const CardPtr& card : hand)
    {
        const CardPtr listed = CardUtil::Find(tables.cards, card->itemId);
        card->displayName = listed->displayName;
        card->content.at = listed->content.at;
        card->content.rs = listed->content.rs;
        card->fix = CardUtil::IsFixed(*card);
    }
    return true;
}
}
