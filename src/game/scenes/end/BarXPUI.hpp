#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// One source of experience.
struct LevelBarData
{
    std::string title;
    float xp = 0;
};

/// Plays back a fight's experience, source by source, with each level that it completes. At the top level it fills
/// packs instead.
class BarXPUI : public Component
{
public:
    /// Shows how the avatar stood before the fight. `packReward` runs for each pack that is filled, and `levelReached`
    /// with each level that the bar completes.
    void Setup(std::function<Routine()> packReward, std::function<void(int)> levelReached = {});

    Routine StartXPBarAnimations();

    /// Adds the video's experience, after what is still playing.
    Routine WatchedVideoAds(float xp);

    void Describe(Fields& fields) override;

private:
    Routine Play(std::vector<LevelBarData> xpBarOrder);
    Routine PlayCategory(LevelBarData category);
    Routine Fill(LevelBarData category, float upTo, bool count);
    Routine LevelUp();
    void ShowTotal(float total) const;
    void ShowGoal() const;
    bool AtTop() const;
    float Goal() const;
    float Progress(float xp) const;

    Ref<Text> currentXPType;
    Ref<Text> currentXPValue;
    Ref<Text> xpPercent;
    Ref<Text> currLevelText;
    Ref<Text> nextLevelText;
    Ref<Image> nextPack;
    Ref<Text> totalXPGained;
    Ref<Gauge> xpBarYellow;
    Ref<Gauge> xpBarBlue;
    Ref<Widget> xpBarGreen;

    std::function<Routine()> onPack;
    std::function<void(int)> onLevel;
    float totalXPEarned = 0;
    float currentXP = 0; ///< The running total; at the top level, what is in the pack.
    int currLevel = 0;
    int newLevelPack = 0;
    bool finishEveryBarAnimation = false;
};

/// The panel in which the old belt turns into the new one. It destroys itself once it has faded away.
class NewLevelPosMatchUI : public Component
{
public:
    /// Ends when the player has closed it.
    Routine ShowAction(bool showReward);

    void Describe(Fields& fields) override;

private:
    void CloseAction() { pressed = true; }
    void CloseRewardAction() { pressed = true; }
    Routine Open();
    Routine Transform();
    Routine AwaitPress(Ref<Widget> button, float delay);
    Routine Close();
    Tween Spread(const std::vector<Ref<Widget>>& pair, float x, float seconds) const;

    Ref<Widget> rewardButton;
    Ref<Widget> closeButton;
    Ref<Widget> centerMask;
    std::vector<Ref<Widget>> details; ///< Left, then right.
    std::vector<Ref<Widget>> lines;
    Ref<Widget> beltGroup;
    Ref<Widget> beltTransitionGroup;
    Ref<Image> beltCurrentRawImage;
    Ref<Image> pointCurrentRawImage;
    Ref<Text> levelText;
    Ref<Widget> rewardContainerGroup;
    Ref<Widget> beltParticles;
    bool pressed = false;
};
}
