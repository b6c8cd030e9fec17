#include "testing/LogWatch.hpp"

#include <cstdlib>

namespace Ferrowind::Testing
{
LogWatch::LogWatch()
    : redirect([this, echo = std::getenv("DODU_LOG") != nullptr](Log::Level level, std::string_view line) {
          if (echo)
              fmt::print(stderr, "{}\n", line);
          // The game only warns of a text that it lacks, but shows its marker in its place: a test counts that as
          // an error.
          const bool missingText = line.ends_with(" - no such text");
          if (level != Log::Level::Info)
              (level == Log::Level::Error || missingText ? errors : warnings).emplace_back(line);
      })
{
}
}
