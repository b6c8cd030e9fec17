#pragma once

#include "game/combat/cards/TweenPath.hpp"
#include "records/CardData.hpp"

namespace Ferrowind
{
class CombatPointsAdvantagePenaltyUI;

/// The panel over a winning card: the level of success, where the move leads, and what each side gains.
class CardResultUI : public Component
{
public:
    /// Both end when the panel has arrived. `local` says that the card is the player's.
    Tween Show(const CardResolutionData& row, int successRatio, bool local);
    Tween Hide();

    /// Ends when the gains have reached the scoreboard; at once without any.
    Routine FlyGains(Ref<CombatPointsAdvantagePenaltyUI> scoreboard);

    void Describe(Fields& fields) override;

private:
    Ref<Widget> resolutionHolder;
    Ref<Image> successRatioImage;
    std::vector<TexturePtr> ratioSprites;
    Ref<Widget> chanceImage;
    Ref<Text> situationInfoText;
    Ref<Text> proTitleText;
    Ref<Text> conTitleText;
    Ref<Text> proInfoText;
    Ref<Text> conInfoText;
    Ref<TweenPathFollowHelper> advPathFollowHelper;
    Ref<TweenPathFollowHelper> pointPathFollowHelper;
    Ref<TweenPathFollowHelper> opponentAdvFollowHelper;
    Ref<TweenPathFollowHelper> opponentPointFollowHelper;

    CardResolutionData shown;
    bool left = false;
};
}
