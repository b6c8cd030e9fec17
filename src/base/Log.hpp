#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace Ferrowind::Log
{
enum class Level
{
    Info,
    Warning,
    Error
};

using Sink = std::function<void(Level, std::string_view)>;

/// Writes one line to the current sink, at first the standard error stream. Any thread may call it.
void Write(Level level, std::string_view line);

/// Sends the log to another sink for as long as it lives.
class Redirect
{
public:
    explicit Redirect(Sink sink);
    ~Redirect();
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    Sink previous;
};

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

/// An error is a fault of ours, never an expected failure: any logged error fails a test.
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}
}
