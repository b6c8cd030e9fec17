/*
 * Gives the version set at build time and finds the content folder from the running program's own
 * path.
 */
#include "base/Build.hpp"

namespace Ferrowind::Build
{
std::string_view Version()
{
    return DODU_VERSION;
}

std::filesystem::path ContentFolder()
{
    // For /opt/dodu/build/bin/dodu the search starts at /opt/dodu/build, then climbs to /opt/dodu
    // and /opt, and ends at the root. The fallback path may not exist.
    const auto home = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    for (auto folder = home; folder.has_relative_path(); folder = folder.parent_path())
        if (std::filesystem::exists(folder / "content" / "index.json"))
            return folder / "content";
    return home / "content";
}
}
