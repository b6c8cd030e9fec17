/*
 * Turns durations into display text and holds small helpers for logging, timing, ids and quitting.
 * The GetTime functions all go through Duration, which splits a length of time into whole parts
 * once, so they differ only in the parts they print. Stopwatch reports through the same Log as
 * other callers.
 */
#include "game/core/util/SystemUtil.hpp"

#include "engine/Api.hpp"
#include "texts/common.hpp"

namespace Ferrowind::SystemUtil
{
namespace
{
struct Duration
{
    // The comparison turns a negative or NaN length into zero, and the cap at 1e18 keeps the cast
    // within 64 bits. The fields below are computed in declaration order, so total must stay first
    // and totalHours ahead of hours and days. For example, 93784000 ms gives total 93784,
    // totalHours 26, then 1 day, 02:03:04.
    explicit Duration(double milliseconds)
        : total(milliseconds > 0 ? static_cast<std::int64_t>(std::min(milliseconds, 1e18) / 1000) : 0)
    {
    }

    std::int64_t total;
    std::int64_t seconds = total % 60;
    std::int64_t minutes = total / 60 % 60;
    std::int64_t totalHours = total / 3600;
    std::int64_t hours = totalHours % 24;
    std::int64_t days = totalHours / 24;
};
}

void Log(std::string_view source, std::string_view text, LogType mode)
{
    using Log::Level;
    const Level level = mode == LogType::Exception ? Level::Error
                        : mode == LogType::Warning ? Level::Warning
                                                   : Level::Info;
    Log::Write(level, fmt::format("{}: {}", source, text));
}

Stopwatch::~Stopwatch()
{
    // An empty key is the mark that Drop() leaves.
    if (key.empty())
        return;
    const std::chrono::duration<float> took = std::chrono::steady_clock::now() - start;
    Log(fmt::format("TIME TOOK - {} = {}", key, took.count()));
}

void QuitApplication()
{
    Application::Quit();
}

std::string UniqueToken()
{
    return Rng().Token();
}

std::string GetUniqueID()
{
    static constexpr std::array pairs{"yD", "XW", "hi", "GA", "fc", "4v", "6E", "bT", "K0", "Px"};
    constexpr std::size_t length = 22;
    std::string id;
    // Each round adds two characters, so eleven rounds end at exactly 22; an odd length would be
    // overshot by one.
    while (id.size() < length)
        id += Rng().Pick(pairs);
    return id;
}

std::string GetTimeDDHHMMSS(double milliseconds)
{
    return fmt::format("{:02}:{}", Duration(milliseconds).days, GetTimeHHMMSS(milliseconds));
}

std::string GetTimeDDOrHHMMSS(double milliseconds)
{
    const std::int64_t days = Duration(milliseconds).days;
    if (days == 0)
        return GetTimeHHMMSS(milliseconds);
    return fmt::format("{:02} {}", days, days == 1 ? Texts::common::day() : Texts::common::days());
}

std::string GetTimeHHMMSS(double milliseconds)
{
    const Duration duration(milliseconds);
    return fmt::format("{:02}:{:02}:{:02}", duration.hours, duration.minutes, duration.seconds);
}

std::string GetTimeHHMM(double milliseconds)
{
    const Duration duration(milliseconds);
    return fmt::format("{:02}:{:02}", duration.totalHours, duration.minutes);
}

// Takes seconds, unlike its neighbours, and 3725 of them read "02:05" because the full hour is
// dropped.
std::string GetTimeMMSS(double seconds)
{
    const Duration duration(seconds * 1000);
    return fmt::format("{:02}:{:02}", duration.minutes, duration.seconds);
}

std::string GetTimeHH(double milliseconds)
{
    return std::to_string(Duration(milliseconds).totalHours);
}
}
