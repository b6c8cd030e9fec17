/*
 * Turns the reward texts of an event into widgets. CreateLines parses and sorts the texts and
 * makes one line for each reward, both for the cards of the places and for the rows of claimable
 * events. A line with season points keeps its year and season and compares them on every update
 * with the season that OpenSeason derives from the server's clock. A claim row sends the claim
 * itself and raises OnClaim only when the server has answered with a result.
 */
#include "game/screens/events/EventRewards.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/events/EventManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/events/EventSummaryUI.hpp"
#include "records/Season.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/game_events.hpp"

namespace Ferrowind
{
namespace
{
// The rank after these, 5, stands for the rewards that everybody gets.
constexpr int rewardedPlaces = 4;
constexpr float expiredAlpha = 0.5f;

enum class Packs
{
    // Ahead of plain amounts, yet still behind scores, conquests and badges.
    BeforeAmounts,
    Last
};

enum class Size
{
    Full,
    Reduced
};

/// Each kind of reward has a line of its own, in a full and in a reduced size.
std::string LineAddress(const EventReward& reward, Size size)
{
    // The first match wins, and whatever is neither score, pack nor badge uses the default layout.
    const char* kind = reward.IsScore()   ? "Score"
                       : reward.IsPack()  ? "Package"
                       : reward.IsBadge() ? "Badge"
                                          : "Default";
    // A badge gives "EventRewardLineBadgeUI.xml" in full size and "EventRewardReduceBadgeUI.xml"
    // in reduced size, so the layout files must keep to this pattern.
    return fmt::format("UI/_Screen/Events/EventReward{}{}UI.xml", size == Size::Full ? "Line" : "Reduce", kind);
}

/// Points come first, then conquests and badges.
void CreateLines(const std::vector<std::string>& texts, Packs packs, const Ref<Object>& parent, Size size = Size::Full)
{
    std::vector<EventReward> rewards;
    // Texts that cannot be parsed are skipped.
    for (const std::string& text : texts)
        if (const std::optional<EventReward> reward = EventReward::Parse(text))
            rewards.push_back(*reward);
    // The keys are compared from left to right and false sorts before true, hence the negations.
    // With Packs::Last, a token, a pack, a badge and a score come out as score, badge, token,
    // pack. Equal keys keep the order of the event's own list.
    std::ranges::stable_sort(rewards, {}, [packs](const EventReward& reward) {
        return std::array{!reward.IsScore(), reward.type != "Conquest", !reward.IsBadge(),
                          reward.IsPack() == (packs == Packs::Last)};
    });
    for (const EventReward& reward : rewards)
        if (const auto line = ContentUtil::Instantiate<EventRewardLineUI>(LineAddress(reward, size), parent))
            line->Setup(reward);
}

/// The season whose points can still be claimed, and until when. On its last day a season counts as over.
std::pair<Season, DateTime> OpenSeason(const ServerManager& server)
{
    const int year = ToCalendar(server.ServerDateTime()).year;
    // No time of day is given. The server's month is raised by one for the calendar date, here and
    // in the two other dates, which have to stay alike.
    const DateTime firstEnd = FromCalendar({year, server.MonthS1() + 1, server.DateS1()});
    const DateTime secondEnd = FromCalendar({year, server.MonthS2() + 1, server.DateS2()});
    // The comparison is strict. If the seasons end on 1 June and 1 December, 1 June already
    // belongs to season 2, and 2 December to season 1 of the next year, which ends on the
    // following 1 June.
    if (server.ServerDateTime() < firstEnd)
        return {{year, 1}, firstEnd};
    if (server.ServerDateTime() < secondEnd)
        return {{year, 2}, secondEnd};
    return {{year + 1, 1}, FromCalendar({year + 1, server.MonthS1() + 1, server.DateS1()})};
}

std::string Span(std::chrono::milliseconds time)
{
    return SystemUtil::GetTimeDDOrHHMMSS(static_cast<double>(time.count()));
}
}

DODU_COMPONENT(EventRewardLineUI);
DODU_COMPONENT(EventsRewardCardUI);
DODU_COMPONENT(EventsRewardClainInfoUI);

void EventRewardLineUI::Describe(Fields& fields)
{
    DODU_BIND(fields, typeImage, valueText, expireTimeText);
}

void EventRewardLineUI::Setup(const EventReward& reward)
{
    valueText->SetText(reward.value);
    // For a badge or a pack the value names the picture, so it is not shown as text.
    valueText->SetActive(!reward.IsBadge() && !reward.IsPack());
    if (reward.IsBadge())
        TextureUtil::LoadBadgeSprite(reward.value, typeImage);
    else if (reward.IsPack())
        TextureUtil::LoadPackSprite(Strings::Upper(reward.value), typeImage);
    else if (reward.type == "xpboost4")
        TextureUtil::LoadPackItemSprite(ProductId::xpBoost4x, typeImage);
    else
        TextureUtil::LoadPackItemSprite(reward.IsScore() ? "score" : Strings::Lower(reward.type), typeImage);

    // Only a score type of three parts names a season: "Score_2024_1" gives the year 2024 and the
    // season "1". For any other type the year stays unset and OnUpdate leaves the line alone.
    if (const std::vector<std::string> parts = Strings::Split(reward.type, '_'); reward.IsScore() && parts.size() == 3)
    {
        year = static_cast<int>(Numbers::ParseInteger(parts[1]).value_or(0));
        season = parts[2];
        expireTimeText->SetActive(true);
        // Runs at once, so the line does not wait for the next update to show its state. The year
        // and season must be set by then.
        OnUpdate();
    }
}

void EventRewardLineUI::OnUpdate()
{
    if (!year)
        return;
    const ServerManager& server = *ServerManager::Instance();
    const auto [open, end] = OpenSeason(server);
    // Pairs compare the year first and the season label only within the same year, so any season
    // of 2024 has expired once one of 2025 is open.
    const bool expired = std::pair(*year, season) < std::pair(open.year, open.Label());
    const bool isOpen = *year == open.year && season == open.Label();
    valueText->SetAlpha(expired ? expiredAlpha : 1);
    // An event may end in the coming season, whose points have no countdown yet.
    expireTimeText->SetActive(expired || isOpen);
    // For a coming season this text is set too, but the line above has hidden it.
    expireTimeText->SetText(expired
                                ? Texts::game_events::event_score_expired_token()
                                : Texts::game_events::event_score_expire_in_token(Span(end - server.ServerDateTime())));
}

void EventsRewardCardUI::Describe(Fields& fields)
{
    DODU_BIND(fields, rankText, signs, contentHolder);
}

void EventsRewardCardUI::CreateAll(const EventData& event, const Ref<Object>& parent)
{
    for (int rank = 1; rank <= rewardedPlaces + 1; ++rank)
    {
        // Rank 5 has no place of its own and takes the rewards for all entrants.
        const std::vector<std::string>& rewards =
            rank <= rewardedPlaces ? PlaceRewards(event, rank) : event.placeAll_rewards;
        // A place without rewards gets no card, so the cards may skip ranks.
        if (rewards.empty())
            continue;
        if (const auto card =
                ContentUtil::Instantiate<EventsRewardCardUI>("UI/_Screen/Events/EventsRewardCardUI.xml", parent))
            card->Setup(rank, rewards);
    }
}

void EventsRewardCardUI::Setup(int rank, const std::vector<std::string>& rewards) const
{
    rankText->SetText(PlaceTitle(rank));
    // Ranks count from 1 and the signs from 0. Rank 5 needs a fifth sign; at() throws if the
    // layout binds fewer.
    signs.at(rank - 1)->SetActive(true);
    CreateLines(rewards, Packs::Last, contentHolder);
}

void EventsRewardClainInfoUI::Describe(Fields& fields)
{
    DODU_BIND(fields, nameText, rankText, timeText, contentHolder, scoreUI);
    DODU_HANDLERS(fields, ClaimAction);
}

void EventsRewardClainInfoUI::Setup(EventPtr event)
{
    eventData = std::move(event);
    const EventRankData* own = OwnRow(*eventData);
    // Without a row of its own the avatar gets place 0, which PlaceTitle turns into the title for
    // all.
    rankText->SetText(PlaceTitle(own ? own->rank : 0));
    nameText->SetText(EventText(eventData->event_name));

    // The points of the earliest season go into their own slot; any others stay among the lines.
    std::vector<std::string> rest = eventData->rewards;
    std::vector<std::string> scores;
    std::ranges::copy_if(rest, std::back_inserter(scores),
                         [](const std::string& text) { return text.find("Score_") != std::string::npos; });
    scoreUI->SetActive(false);
    if (!scores.empty())
    {
        // The smallest text in string order is taken as the earliest season.
        const std::string first = std::ranges::min(scores);
        // The slot is used only if the text parses and has exactly two parts around a colon, as in
        // "Score_2024_1:50". Otherwise it stays hidden and the text remains in the list.
        if (const std::optional<EventReward> score = EventReward::Parse(first);
            score && Strings::Split(first, ':').size() == 2)
        {
            scoreUI->SetActive(true);
            scoreUI->Setup(*score);
            // Removes one entry only, so the points are not shown twice, while an equal second
            // entry would still get its line.
            rest.erase(std::ranges::find(rest, first));
        }
    }
    CreateLines(rest, Packs::BeforeAmounts, contentHolder, Size::Reduced);
}

void EventsRewardClainInfoUI::OnUpdate()
{
    // Counts up: this is the time since the event ended, not a countdown.
    if (eventData)
        timeText->SetText(Span(ServerManager::Instance()->ServerDateTime() - eventData->end_date));
}

Routine EventsRewardClainInfoUI::ClaimCR()
{
    const BusyDialog busy;
    // Without a result nothing is raised and the row stays as it is, so the claim can be tried
    // again.
    if (const std::optional<EventUserData> won = co_await EventManager::ClaimRewardsSingleEvent(eventData->_id))
        OnClaim.Raise(*won);
}
}
