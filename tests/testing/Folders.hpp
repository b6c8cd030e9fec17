#pragma once

#include <filesystem>

namespace Ferrowind::Testing
{
/// The built content.
std::filesystem::path ContentFolder();

/// The root of the checkout.
std::filesystem::path SourceFolder();

/// Where tests leave pictures for people to look at: build/pictures.
std::filesystem::path PictureFolder();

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
