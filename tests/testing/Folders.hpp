#pragma once

#include <filesystem>

namespace Ferrowind::Testing
{
/// The built content.
std::filesystem::path ContentFolder();

/// The root of the checkout.
std::filesystem::path SourceFolder();

/// A fresh, empty folder that is removed with this object.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
}
