#pragma once

#include "engine/scene/Ref.hpp"

#include <chrono>
#include <string>
#include <string_view>

namespace Ferrowind
{
/// `Exception` is for faults of ours and fails any test; a failure that the game expects is a `Warning`.
enum class LogType
{
    None,
    Warning,
    Exception
};

namespace SystemUtil
{
/// Writes the line "<source>: <text>".
void Log(std::string_view source, std::string_view text, LogType mode);

template <class Source>
void Log(std::string_view text, LogType mode = LogType::None)
{
    Log(TypeName<Source>(), text, mode);
}

inline void Log(std::string_view text, LogType mode = LogType::None)
{
    Log("Missing", text, mode);
}

/// A timing probe: logs the real time that passed between its construction and its end.
class Stopwatch
{
public:
    explicit Stopwatch(std::string key) : key(std::move(key)) {}
    ~Stopwatch();
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

    /// Logs nothing after all.
    void Drop() { key.clear(); }

private:
    std::string key;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

void QuitApplication();

/// The fresh token that a server write carries so that it can be repeated safely.
std::string UniqueToken();

/// The 22 characters that name a player who has not chosen a name.
std::string GetUniqueID();

// Durations. A negative one reads as zero, and every part is rounded down.

/// "01:02:03:04"
std::string GetTimeDDHHMMSS(double milliseconds);
/// "02:03:04" under a day, and "01 day" or "02 days" from then on.
std::string GetTimeDDOrHHMMSS(double milliseconds);
/// "02:03:04", without the days.
std::string GetTimeHHMMSS(double milliseconds);
/// "02:03", or "26:03" with the days as hours.
std::string GetTimeHHMM(double milliseconds);
/// "03:04", without the hours.
std::string GetTimeMMSS(double seconds);
/// "2", or "26" with the days as hours.
std::string GetTimeHH(double milliseconds);
}
}
