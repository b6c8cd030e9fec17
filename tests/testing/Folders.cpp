#include "testing/Folders.hpp"

#include <cstdlib>
#include <stdexcept>

namespace Ferrowind::Testing
{
std::filesystem::path ContentFolder()
{
    // A long run can be given a copy of the content, so that rebuilding it meanwhile changes nothing under the run.
    if (const char* copy = std::getenv("DODU_CONTENT"); copy && *copy)
        return copy;
    return DODU_CONTENT_DIR;
}

std::filesystem::path SourceFolder()
{
    return DODU_SOURCE_DIR;
}

std::filesystem::path PictureFolder()
{
    const auto folder = ContentFolder().parent_path() / "pictures";
    std::filesystem::create_directories(folder);
    return folder;
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dodu-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot create a temporary folder");
    path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
}
