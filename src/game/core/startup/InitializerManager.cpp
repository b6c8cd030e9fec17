/*
 * Brings the game up in two stages: a table of factories called at once, then a table of routines
 * awaited one after another. `RuntimeInitialize` creates the single instance, runs the first stage
 * and starts the second. `Reinitialize` and `ReloadAvatar` later repeat the second table or its
 * flagged rows. Both go through `RunChain`, which stops the chain in progress and lowers the flag
 * that `StartUp` waits for; the flag rises again only at the end of a chain.
 */
#include "game/core/startup/InitializerManager.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/MessagingStarterManager.hpp"
#include "game/backend/NewsManager.hpp"
#include "game/backend/PushManager.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/backend/UpdateManager.hpp"
#include "game/backend/VersionManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/banners/Banners.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/AssetManager.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/events/EventManager.hpp"
#include "game/gift/DailyGiftManager.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ads/AdsManager.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/social/BadgeManager.hpp"
#include "game/social/FriendManager.hpp"
#include "game/social/RankManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
namespace
{
// One row of the start-up chain. The two flags mark rows for the shorter runs, so a new step needs
// them only if it signs in or belongs to an avatar reload.
struct Step
{
    // A pointer to the factory and not a routine already made: the work is created when the chain
    // reaches the row, and can be created anew on each run.
    Routine (*run)();
    /// What the splash scene says meanwhile.
    std::optional<TextToken> line;
    // Such a row is skipped when the chain runs again for the account already signed in.
    bool signsIn = false;
    bool reloadsAvatar = false;
};

/// The managers that need no remote data, in the order in which they are made.
constexpr void (*immediateManagers[])() = {
    LanguageManager::InstanceNW, PopupManager::InstanceNW,  RankManager::InstanceNW,
    SoundManager::InstanceNW,    BannerManager::InstanceNW, EventManager::InstanceNW,
};

/// The start-up chain. Each step deals with its own failures, and ends only when it has succeeded.
const Step steps[] = {
    {VersionManager::InstanceCR},
    {MessagingStarterManager::InstanceCR, Texts::common::loading_rank_database_msg},
    {RouteManager::InstanceCR},
    {AssetManager::InstanceCR},
    {.run = AuthManager::InstanceCR, .line = Texts::common::loading_authentication_msg, .signsIn = true},
    {ServerManager::InstanceCR, Texts::common::loading_server_msg},
    {UpdateManager::InstanceCR, Texts::common::loading_version_msg},
    {NewsManager::InstanceCR, Texts::common::loading_news_msg},
    {PushManager::InstanceCR, Texts::common::loading_push_server_msg},
    {RuleManager::InstanceCR, Texts::common::loading_rules_msg},
    {BadgeManager::InstanceCR, Texts::common::loading_badges_msg},
    {ProductManager::InstanceCR, Texts::common::loading_products_msg},
    {.run = AvatarManager::InstanceCR, .line = Texts::common::loading_avatars_msg, .reloadsAvatar = true},
    {.run = PlayerManager::InstanceCR, .line = Texts::common::loading_player_msg, .reloadsAvatar = true},
    {AdsManager::InstanceCR, Texts::common::loading_ads_msg},
    {TutorialManager::InstanceCR, Texts::common::loading_tutorial_msg},
    {MatchManager::InstanceCR, Texts::common::loading_match_msg},
    {FriendManager::InstanceCR, Texts::common::loading_friends_msg},
    {DailyGiftManager::InstanceCR, Texts::common::loading_daily_gift_msg},
    {AnalyticsManager::InstanceCR, Texts::common::loading_analytics_msg},
};

/// Looks the line up only when the splash scene is there to show it.
void Publish(const TextToken& line)
{
    if (EventUtil::Splash::OnInfoMsg.HasListeners())
        EventUtil::Splash::OnInfoMsg.Raise(line());
}
}

Ref<Object> ManagerRoot()
{
    // Gives null as long as there is no initializer, so callers have to expect an empty root.
    const Ref<InitializerManager> initializer = InitializerManager::Instance();
    return initializer ? Ref<Object>(initializer->GetObject()) : nullptr;
}

Until StartUp()
{
    // Hands over the function and not its present answer, so that the wait can ask again. A caller
    // arriving during a later reload waits for that one as well.
    return Until(InitializerManager::InitializeComplete);
}

void InitializerManager::RuntimeInitialize(Services& services)
{
    if (instance)
        return;
    const Ref<Object> root = Object::Create("InitializerManager");
    root->KeepAcrossScenes();
    // Set before the first manager is made, so `Instance` and `ManagerRoot` already answer while
    // the managers are being created.
    instance = root->AddComponent<InitializerManager>(services);
    // Comes before the chain, whose steps may therefore count on these managers, for instance on
    // the popups.
    InstanceNW();
    instance->Reinitialize(true);
}

void InitializerManager::InstanceNW()
{
    const SystemUtil::Stopwatch stopwatch("InitializeManager - InstanceNW");
    for (const auto create : immediateManagers)
        create();
}

void InitializerManager::Reinitialize(bool auth)
{
    RunChain(InitializeCR(auth));
}

void InitializerManager::ReloadAvatar()
{
    RunChain(ReloadAvatarCR());
}

// Two chains at once would each declare the game ready while the other is still loading.
void InitializerManager::RunChain(Routine routine)
{
    chain.Stop();
    // Lowered before the new routine starts. Were it lowered afterwards, a chain that finished at
    // once would have its success overwritten, and whoever waits on `StartUp` would wait for ever.
    initializeComplete = false;
    chain = StartTask(std::move(routine));
}

Routine InitializerManager::InitializeCR(bool auth)
{
    const SystemUtil::Stopwatch stopwatch("InitializeManager - InitializeCR");
    for (const Step& step : steps)
    {
        // Tested before the line is published, so a skipped sign-in is not announced either.
        if (step.signsIn && !auth)
            continue;
        if (step.line)
            Publish(*step.line);
        // One step at a time, in table order, so a step can use what the rows above it have set
        // up. A step that does not end keeps the game from being declared ready.
        co_await step.run();
    }
    initializeComplete = true;
}

Routine InitializerManager::ReloadAvatarCR()
{
    // Table order holds here too: the avatars are loaded before the player. No lines are published
    // on this path.
    for (const Step& step : steps)
        if (step.reloadsAvatar)
            co_await step.run();
    initializeComplete = true;
}
}
