/*
 * Turns the clash formulas into the numbers, labels and signals that are shown. A card's build is
 * the bonus of its capped level plus its attack and resistance, and working it out may change the
 * card, since the cap is written into it. The counting animation stands apart and only passes its
 * values to a callback.
 */
#include "game/match/ClashUtil.hpp"

#include "base/Numbers.hpp"
#include "engine/time/Time.hpp"
#include "fight/Pacing.hpp"
#include "fight/rules/MatchSide.hpp"
#include "game/core/Value.hpp"
#include "game/match/MatchUtil.hpp"

namespace Ferrowind::ClashUtil
{
CardData& ClashCardLevelCaped(CardData& card, const AvatarPtr& localAvatar, const AvatarPtr& remoteAvatar)
{
    if (localAvatar)
    {
        CapCardLevel(MatchUtil::Tables().ClashRules(), card, CappingLevel(*localAvatar, remoteAvatar.get()));
    }
    return card;
}

float LVLCalcule(CardData& card, const AvatarPtr& localAvatar, const AvatarPtr& remoteAvatar, bool alreadyCapped)
{
    // An existing cap is kept only between two different avatars. With the same one twice the card
    // is capped anew, so a cap left from a fight does not carry over.
    if (!alreadyCapped || !card.cp || localAvatar == remoteAvatar)
    {
        ClashCardLevelCaped(card, localAvatar, remoteAvatar);
    }
    return LevelBonus(MatchUtil::Tables().ClashRules(), card.cp ? card.cp->back() : card.content.lv);
}

float CardAndBuild(CardData& card, const AvatarPtr& localAvatar, const AvatarPtr& remoteAvatar, bool alreadyCapped)
{
    const MatchTables tables = MatchUtil::Tables();
    // Unlike the capping above, this needs a local avatar.
    const AvatarAttributeData& points = localAvatar->content.at;
    const AvatarAttributeData& base = tables.BaseAttributes(*localAvatar);
    return LVLCalcule(card, localAvatar, remoteAvatar, alreadyCapped) +
           (Attack(tables.ClashRules(), *card.content.at, points, base) +
            ResistanceSum(tables.ClashRules(), points, base));
}

std::string FatiqueToDisplay(float energyFactory)
{
    // Rounds to tenths of a percent: a factor of 0.875 with a `factorNerf` of 1 gives -125, shown
    // as "-12.5%".
    const int tenths = Numbers::Round((energyFactory - 1) * 1000 * MatchUtil::Tables().Game().factorNerf);
    return Numbers::ToText(static_cast<float>(tenths) / 10) + "%";
}

std::string ClashBonusToDisplay(float clashBonus)
{
    // Only the sign of the bonus matters; a multiplier of 1.4 shows "+40%" however large the bonus
    // is.
    const float share = clashBonus > 0 ? MatchUtil::Tables().ClashRules().attributeWinMultiplier - 1 : 0;
    return fmt::format("+{:g}%", share * 100);
}

std::vector<std::string> GetPoints(int points)
{
    switch (points)
    {
    case 5: return {"3", "2"};
    case 6: return {"2", "4"};
    case 7: return {"3", "4"};
    default: return {std::to_string(points)};
    }
}

Routine CardBuildLerpBetweenValues(float start, float end, std::function<void(float)> update,
                                   std::function<void()> updateComplete)
{
    float elapsed = 0;
    for (float value = start; value != end;)
    {
        co_await NextFrame();
        elapsed += Time::Delta();
        // Each frame covers a growing share of what is left. From 0 to 100 in frames of a quarter
        // second, it shows 25, 62.5, 90.625 and then 100. Setting `end` itself after one second is
        // what lets the exact comparison end the loop.
        value = elapsed < 1 ? value + elapsed * (end - value) : end;
        Invoke(update, value);
    }
    Invoke(updateComplete);
    co_await RealSeconds(Pacing::cardBuildHoldSeconds);
}
}
