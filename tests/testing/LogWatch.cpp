#include "testing/LogWatch.hpp"

#include <cstdlib>

namespace Ferrowind::Testing
{
LogWatch::LogWatch()
    : redirect([this, echo = std::getenv("DODU_LOG") != nullptr](Log::Level level, std::string_view line) {
          if (echo)
              fmt::print(stderr, "{}\n", line);
          if (level != Log::Level::Info)
              (level == Log::Level::Error ? errors : warnings).emplace_back(line);
      })
{
}
}
