/*
 * Appends each record as one line of JSON, first moving the file to ".old" when the line would
 * take it past the limit.
 */
#include "services/ReportLog.hpp"

#include "records/Json.hpp"

#include <fstream>

namespace Ferrowind
{
void ReportLog::Record(std::int64_t unixMs, std::string_view call, const Json& details) const
{
    Json entry{{"time", ToIso(FromEpochMs(unixMs))}, {"call", call}};
    // A "time" or "call" among the details replaces the one set above.
    entry.update(details);
    const std::string line = DumpJson(entry) + '\n';

    std::error_code problem;
    if (const auto size = file_size(file, problem); !problem && size + line.size() > limit)
        rename(file, file.string() + ".old", problem);
    std::ofstream(file, std::ios::app) << line;
}
}
