/*
 * Fills and moves the result panel of a card, then sends its gains to the scoreboard. Show writes
 * the texts and also keeps the row and the side, because FlyGains reads both later; FlyGains
 * therefore has to follow a Show. Show and Hide each drop what still moves the panel before they
 * start their own fade and slide, and return the slide for the caller to wait on.
 */
#include "game/combat/hand/CardResultUI.hpp"

#include "game/combat/hud/CombatPointsAdvantagePenaltyUI.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "texts/card.hpp"
#include "texts/clash.hpp"

#include <fmt/ranges.h>

namespace Ferrowind
{
namespace
{
constexpr float slideSeconds = 0.25f;
constexpr float raisedBy = 35;

// The second line appears when the row names one position: the top has its own text, and anything
// else but `All` gets that of the bottom.
std::string DescribeSituation(const CardResolutionData& row)
{
    std::string text = CardUtil::GetSituationLabel(row.ns);
    if (row.np != Position::All)
        text += fmt::format("\n<color=#F9A700>-<size=25>{}</size>-</color>",
                            row.np == Position::Top ? Texts::clash::top_token() : Texts::clash::bottom_token());
    return text;
}

// Puts the advantages on one line and each signal that GetPoints returns on a line of its own, so
// one call with points can give several lines. A count of zero or less adds nothing, and "-"
// stands for no gains at all.
std::string DescribeGains(int advantages, int points)
{
    std::vector<std::string> lines;
    if (advantages > 0)
        lines.push_back(fmt::format("{} <size=25>{}</size>", advantages, Texts::card::adv_token()));
    if (points > 0)
        for (const std::string& signal : ClashUtil::GetPoints(points))
            lines.push_back(fmt::format("{} <size=25>{}</size>", signal, Texts::card::pts_token()));
    return lines.empty() ? "-" : fmt::format("{}", fmt::join(lines, "\n"));
}
}

DODU_COMPONENT(CardResultUI);

void CardResultUI::Describe(Fields& fields)
{
    DODU_BIND(fields, resolutionHolder, successRatioImage, chanceImage, situationInfoText, proTitleText, conTitleText,
              proInfoText, conInfoText, advPathFollowHelper, pointPathFollowHelper, opponentAdvFollowHelper,
              opponentPointFollowHelper);
    DODU_SETTINGS(fields, ratioSprites);
}

// The "pro" texts hold the gains of the card's owner, whoever that is; for the opponent's card it
// is the titles that change places. `successRatio` is an index into `ratioSprites`, and at()
// throws when there is no such sprite.
Tween CardResultUI::Show(const CardResolutionData& row, int successRatio, bool local)
{
    shown = row;
    left = local;
    successRatioImage->SetTexture(ratioSprites.at(successRatio));
    chanceImage->SetActive(row.ch == 1);
    situationInfoText->SetText(DescribeSituation(row));
    proInfoText->SetText(DescribeGains(row.av, row.ga));
    conInfoText->SetText(DescribeGains(row.aa, row.ap));

    // What the opponent's card gains is what the player gives.
    (local ? proTitleText : conTitleText)->SetText(Texts::clash::pro_title_token());
    (local ? conTitleText : proTitleText)->SetText(Texts::clash::con_title_token());

    // A Hide still under way would otherwise go on pulling the panel down and out of sight.
    Tween::Kill(resolutionHolder);
    resolutionHolder->SetActive(true);
    Tween::Fade(resolutionHolder, 1, slideSeconds);
    successRatioImage->SetLocalScale(0);
    // Takes 0.5 s, twice as long as the slide, so the picture is still growing when the returned
    // tween ends.
    Tween::Scale(successRatioImage, 1, 2 * slideSeconds).SetEase(Ease::OutBack);
    return Tween::MoveY(resolutionHolder, raisedBy, slideSeconds);
}

Tween CardResultUI::Hide()
{
    // The panel stays active at zero opacity, and the next Show fades it in from there.
    Tween::Kill(resolutionHolder);
    Tween::Fade(resolutionHolder, 0, slideSeconds);
    return Tween::MoveY(resolutionHolder, 0, slideSeconds);
}

Routine CardResultUI::FlyGains(Ref<CombatPointsAdvantagePenaltyUI> scoreboard)
{
    // All flights take equally long, so waiting for one is waiting for all.
    RoutineHandle flight;
    // Starts each flight as a task of its own, so that they run side by side, and keeps the handle
    // of the latest. An amount of zero or less starts none.
    const auto fly = [&](TweenPathFollowHelper& glow, int amount, Ref<Text> from, Ref<Text> to, float drop) {
        if (amount > 0)
            flight = StartTask(glow.Carry(amount, from, to, drop));
    };
    fly(*advPathFollowHelper, shown.av, proInfoText, scoreboard->AdvantagesText(left), advantageDrop);
    fly(*pointPathFollowHelper, shown.ga, proInfoText, scoreboard->PointsText(left), pointDrop);
    // `left` is the side of the card's owner and `!left` the other: for the opponent's card these
    // two flights end on the player's side of the scoreboard.
    fly(*opponentAdvFollowHelper, shown.aa, conInfoText, scoreboard->AdvantagesText(!left), advantageDrop);
    fly(*opponentPointFollowHelper, shown.ap, conInfoText, scoreboard->PointsText(!left), pointDrop);
    co_await flight;
}
}
