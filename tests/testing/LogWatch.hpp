#pragma once

#include "base/Log.hpp"

#include <string>
#include <utility>
#include <vector>

namespace Ferrowind::Testing
{
/// Keeps the log while it lives. With DODU_LOG set in the environment it prints every line as well.
class LogWatch
{
public:
    LogWatch();

    /// The lines since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }
    std::vector<std::string> TakeWarnings() { return std::exchange(warnings, {}); }

private:
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    Log::Redirect redirect;
};
}
