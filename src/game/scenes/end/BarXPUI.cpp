/*
 * Plays back the experience of a fight on a three-layer bar, and the panel that announces a new
 * level. Setup puts the bar where the avatar stood before the fight and must run before any
 * playback, since the goal and each percentage depend on the level and pack index that it sets.
 * Each source then goes through Play, PlayCategory and Fill, with LevelUp between two fills when
 * the goal is met. The video's experience goes the same way, once the earlier playback has raised
 * its finished flag. The panel is a separate component that waits for taps through one shared flag
 * and destroys itself at the end.
 */
#include "game/scenes/end/BarXPUI.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/util/AnimationUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchManagerProgression.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/widgets/PlayerHeader.hpp"
#include "game/scenes/home/HomeNotices.hpp"
#include "texts/pos_fight.hpp"

namespace Ferrowind
{
namespace
{
using AnimationUtil::LerpBetweenValues;

constexpr float fillSeconds = 1.5f;
constexpr float stepSeconds = 0.25f;

const RuleProgressionData& Rules()
{
    return *RuleManager::RulesData().progressionRules;
}

const Json& Result()
{
    return MatchManager::Instance()->GetProgression().afterMatchResult;
}
}

DODU_COMPONENT(BarXPUI);
DODU_COMPONENT(NewLevelPosMatchUI);

void BarXPUI::Describe(Fields& fields)
{
    DODU_BIND(fields, currentXPType, currentXPValue, xpPercent, currLevelText, nextLevelText, nextPack, totalXPGained);
    DODU_BIND(fields, xpBarYellow, xpBarBlue, xpBarGreen);
}

void BarXPUI::Setup(std::function<Routine()> packReward, std::function<void(int)> levelReached)
{
    onPack = std::move(packReward);
    onLevel = std::move(levelReached);
    // The level before the fight, held at 1 or more, so a stored 0 counts as level 1. AtTop, Goal
    // and Progress all read it, so it is set before them.
    currLevel = std::max(1, JsonGet<int>(Result(), "olv"));
    currentXP = JsonGet<float>(Result(), "oxpAvatar");
    // The pack list repeats without end: with 4 packs, an "xr" of 6 starts at index 2. Below the
    // top the index stays 0, so an avatar that reaches the top during playback begins with the
    // first pack.
    newLevelPack = AtTop() ? JsonGet<int>(Result(), "xr") % std::ssize(Rules().avatarPackProgression) : 0;

    ShowGoal();
    xpBarYellow->SetValue(Progress(currentXP));
    xpBarBlue->SetValue(Progress(currentXP));
    xpPercent->SetText(ProgressText(Progress(currentXP)));
}

// Builds the list when it is called and hands it to Play by value, so the running routine owns its
// data.
Routine BarXPUI::StartXPBarAnimations()
{
    namespace Titles = Texts::pos_fight;
    // The order of this table is the order of play. A source without a positive amount is left
    // out, so it costs no time on screen.
    const std::pair<const char*, TextToken> sources[] = {
        {"xpNormal", Titles::match},         {"xpPremium", Titles::premium},   {"xpFinished", Titles::submission},
        {"xpPoint", Titles::points},         {"xpHard", Titles::hard},         {"xpRested", Titles::rested},
        {"xpBoosted", Titles::boost},        {"xp4XBoosted", Titles::boost4x}, {"xp2XEvent", Titles::boost2xEvent},
        {"xp20Event", Titles::boost20Event},
    };
    std::vector<LevelBarData> order;
    for (const auto& [key, title] : sources)
        if (const float xp = JsonGet<float>(Result(), key); xp > 0)
            order.push_back({title(), xp});
    return Play(std::move(order));
}

Routine BarXPUI::WatchedVideoAds(float xp)
{
    // The flag starts as false and is raised only at the end of Play, so a reward that arrives
    // before the first playback has begun waits for it too.
    co_await Until([this] { return finishEveryBarAnimation; });
    co_await Play({{Texts::pos_fight::video_reward_feedback(), xp}});
}

// An empty list still plays the closing sound and raises the flag; without that, WatchedVideoAds
// would wait for ever.
Routine BarXPUI::Play(std::vector<LevelBarData> xpBarOrder)
{
    finishEveryBarAnimation = false;
    for (const LevelBarData& category : xpBarOrder)
        co_await PlayCategory(category);
    PlayEffect(Sound::PosFightComplete);
    currentXPType->SetText({});
    currentXPValue->SetText(Texts::pos_fight::bar_xp_finished());
    finishEveryBarAnimation = true;
}

Routine BarXPUI::PlayCategory(LevelBarData category)
{
    // The whole source is added at once, and the fills then catch up. With 90 held, a goal of 100
    // and a source of 30, the total is 120: the first fill stops at 100, LevelUp follows, and the
    // second fill shows the remaining 20.
    currentXP += category.xp;
    co_await Fill(category, std::min(currentXP, Goal()), true);

    if (currentXP >= Goal())
    {
        PlayEffect(Sound::PosFightXPLevel);
        // The pack is opened while the bar still stands full, and playback goes on only when that
        // routine has ended. The callback is called without a test, so Setup must be given one.
        if (AtTop())
            co_await onPack();
        co_await Seconds(1);
        co_await LevelUp();
        PlayEffect(Sound::PosFightGreenBar);
        // Passes false because the first fill has already counted the source; counting it again
        // would add it twice to the total.
        co_await Fill(category, currentXP, false);
    }
    co_await Seconds(1);
}

// The yellow bar runs ahead with the counters, and the blue one then catches up. The total counts with the source,
// so that no figure is ahead of the bar.
Routine BarXPUI::Fill(LevelBarData category, float upTo, bool count)
{
    const float from = xpBarYellow->Value();
    const float to = Progress(upTo);
    // The total is advanced before the animation, so the counter needs the old value to start
    // from. With 120 before and a source of 80, halfway shows 40 for the source and 160 for the
    // total.
    const float totalBefore = totalXPEarned;
    if (count)
        totalXPEarned += category.xp;
    currentXPType->SetText(category.title);
    SoundManager::Instance()->PlayEffect(Sound::PosFightPoints, true);
    co_await LerpBetweenValues(this, 0, 1, fillSeconds, [=, this](float share) {
        xpBarYellow->SetValue(std::lerp(from, to, share));
        xpPercent->SetText(ProgressText(xpBarYellow->Value()));
        const float counted = count ? category.xp * share : category.xp;
        currentXPValue->SetText(std::to_string(Numbers::Round(counted)));
        ShowTotal(count ? totalBefore + counted : totalXPEarned);
    });
    SoundManager::Instance()->StopEffect();
    // Starting from the yellow bar's old value is right for the blue one as well, because both
    // bars hold the same value between fills.
    co_await LerpBetweenValues(this, from, to, 1, [this](float value) { xpBarBlue->SetValue(value); });
}

void BarXPUI::ShowTotal(float total) const
{
    totalXPGained->SetText(Texts::pos_fight::total_xp_earned_token(Numbers::Round(total)));
}

// The full bar flashes green with the level that it has completed, and fades back to the full bar under it. Only then
// do the next level, its empty bar and its percentage come, in one frame, so that no figure ever reads against the bar
// that the player sees.
Routine BarXPUI::LevelUp()
{
    // Read before the level or the pack index changes, since Goal would then give the next target.
    const float reached = Goal();
    xpBarGreen->SetAlpha(1);
    xpPercent->SetText(ProgressText(1));
    co_await Seconds(1.5f);
    co_await Tween::Fade(xpBarGreen, 0, 0.5f);

    xpBarYellow->SetValue(0);
    xpBarBlue->SetValue(0);
    xpPercent->SetText(ProgressText(0));
    // AtTop is asked again after this step, because raising the level can itself reach the top.
    // The level rises even when no callback was given.
    if (AtTop())
        newLevelPack = (newLevelPack + 1) % std::ssize(Rules().avatarPackProgression);
    else if (++currLevel; onLevel)
        onLevel(currLevel);
    // Below the top the experience is a running total and is kept. At the top it counts within one
    // pack, so the completed goal is taken off: 620 against a goal of 500 leaves 120. This also
    // holds for the level that has just reached the top.
    if (AtTop())
        currentXP -= reached;
    ShowGoal();
}

void BarXPUI::ShowGoal() const
{
    currLevelText->SetText(std::to_string(currLevel));
    nextLevelText->SetText(std::to_string(currLevel + 1));
    nextLevelText->SetActive(!AtTop());
    nextPack->SetActive(AtTop());
    if (AtTop())
        TextureUtil::LoadPackSprite(Strings::Upper(Rules().avatarPackProgression[newLevelPack].type), nextPack);
}

bool BarXPUI::AtTop() const
{
    return currLevel >= Rules().avatarProgression.back().level;
}

float BarXPUI::Goal() const
{
    // Below the top, the index is the present level itself: with rows numbered from 1 without
    // gaps, level 3 reads index 3, the row of level 4.
    return static_cast<float>(AtTop() ? Rules().avatarPackProgression[newLevelPack].xp
                                      : Rules().avatarProgression[currLevel].xp);
}

float BarXPUI::Progress(float xp) const
{
    return AvatarUtil::GetNextLevelPercent(currLevel, xp, newLevelPack);
}

void NewLevelPosMatchUI::Describe(Fields& fields)
{
    DODU_BIND(fields, rewardButton, closeButton, centerMask, details, lines, beltGroup, beltTransitionGroup);
    DODU_BIND(fields, beltCurrentRawImage, pointCurrentRawImage, levelText, rewardContainerGroup, beltParticles);
    DODU_HANDLERS(fields, CloseAction, CloseRewardAction);
}

// The panel must have its opening and belt change behind it before a button appears, and the
// reward button comes only after the close button was pressed.
Routine NewLevelPosMatchUI::ShowAction(bool showReward)
{
    co_await Open();
    co_await Transform();
    co_await AwaitPress(closeButton, 1);
    Tween::Fade(beltGroup, 0, stepSeconds);
    if (showReward)
    {
        Tween::Fade(rewardContainerGroup, 1, stepSeconds).Delay(0.5f).OnStart(this, [] {
            PlayEffect(Sound::LevelUp2XP);
        });
        co_await AwaitPress(rewardButton, 0.5f);
    }
    // The results come back, and take taps, as soon as the player has closed the panel: it ends here, and its
    // ornaments go on parting while it fades.
    StartRoutine(Close());
}

Routine NewLevelPosMatchUI::Open()
{
    GetWidget().SetAlpha(0);
    beltGroup->SetAlpha(0);
    centerMask->SetLocalScale({0, 1, 1});
    // Each pair holds the left widget first and needs both entries. They start one screen width
    // out on either side, for Open to bring in.
    for (const auto& pair : {details, lines})
    {
        pair[0]->SetX(-Display::Size().x);
        pair[1]->SetX(Display::Size().x);
    }

    PlayEffect(Sound::LevelUpBeltStart);
    co_await Tween::Fade(GetWidget(), 1, stepSeconds);
    co_await Tween::Scale(centerMask, 1, stepSeconds);
    co_await Spread(details, 310, stepSeconds);
    co_await Spread(lines, 1313, stepSeconds);
}

// The old belt turns into the new one; the level is named only with the belt that it brings, so that the panel
// never announces the level that was left.
Routine NewLevelPosMatchUI::Transform()
{
    // The avatar already has its new level here. At level 5 the panel starts from the belt of
    // level 4, even if several levels were gained at once.
    const int level = AvatarManager::Instance()->CurrentAvatar()->content.lv;
    ShowBelt(level - 1, beltCurrentRawImage, pointCurrentRawImage);
    levelText->SetText(fmt::format("{} {}", Texts::pos_fight::level(), level));
    levelText->SetAlpha(0);
    PlayEffect(Sound::LevelUpBeltNewBelt);
    co_await Tween::Fade(beltGroup, 1, stepSeconds);

    beltParticles->SetActive(true);
    co_await Seconds(1);
    PlayEffect(Sound::LevelUpBeltLevelling);
    co_await Tween::Fade(beltTransitionGroup, 1, 2);

    beltParticles->SetActive(false);
    // The belt is exchanged while the transition group is at full alpha, between its two fades.
    ShowBelt(level, beltCurrentRawImage, pointCurrentRawImage);
    Tween::Fade(levelText, 1, stepSeconds);
    co_await Tween::Fade(beltTransitionGroup, 0, stepSeconds);
}

Routine NewLevelPosMatchUI::AwaitPress(Ref<Widget> button, float delay)
{
    co_await Seconds(delay);
    // Cleared after the delay and just before the button appears, so neither the press that ended
    // the previous wait nor an earlier one can end this wait.
    pressed = false;
    button->SetActive(true);
    button->SetAlpha(0);
    Tween::Fade(button, 1, stepSeconds);
    co_await Until([this] { return pressed; });
    button->SetActive(false);
}

Routine NewLevelPosMatchUI::Close()
{
    PlayEffect(Sound::LevelUpBeltEnd);
    // Touch is given up at once, as the panel lives on for about 1.5 seconds while the scene below
    // is in use again. The fade takes 0.5 seconds of that, and the object may go only after the
    // last tween.
    GetWidget().SetTouchable(false);
    Tween::Fade(GetWidget(), 0, 2 * stepSeconds);
    co_await Tween::Fade(rewardContainerGroup, 0, stepSeconds);
    co_await Spread(lines, Display::Size().x * 1.5f, 0.5f);
    co_await Spread(details, Display::Size().x, 0.5f);
    co_await Tween::Scale(centerMask, {0, 1, 1}, stepSeconds);
    DestroyObject();
}

// Moves the pair to -x and x. Both tweens last equally long, so awaiting the returned right one
// covers the left one too.
Tween NewLevelPosMatchUI::Spread(const std::vector<Ref<Widget>>& pair, float x, float seconds) const
{
    Tween::MoveX(pair[0], -x, seconds);
    return Tween::MoveX(pair[1], x, seconds);
}
}
