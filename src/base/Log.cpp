/*
 * Passes log lines one at a time to a shared sink, or to the standard error stream while none is
 * set.
 */
#include "base/Log.hpp"

#include <array>
#include <mutex>
#include <utility>

namespace Ferrowind::Log
{
namespace
{
std::mutex mutex;
Sink currentSink;
}

void Write(Level level, std::string_view line)
{
    static constexpr std::array prefixes{"", "warning: ", "error: "};
    // Stays held while the sink runs, so a sink must not log or make a Redirect itself.
    const std::lock_guard lock(mutex);
    if (currentSink)
        currentSink(level, line);
    else
        fmt::print(stderr, "{}{}\n", prefixes[static_cast<int>(level)], line);
}

Redirect::Redirect(Sink sink)
{
    const std::lock_guard lock(mutex);
    previous = std::exchange(currentSink, std::move(sink));
}

Redirect::~Redirect()
{
    const std::lock_guard lock(mutex);
    // Nested redirects must end in reverse order, or an ended one's sink comes back.
    currentSink = std::move(previous);
}
}
