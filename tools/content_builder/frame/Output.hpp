#pragma once

#include "content_builder/frame/Bitmap.hpp"

#include <map>
#include <string>

namespace Ferrowind::Builder
{
/// Collects what one task makes. Addresses are relative paths with their extension.
class Output
{
public:
    void Bytes(const std::string& address, std::string bytes);
    void Png(const std::string& address, const Bitmap& picture);
    void Jpeg(const std::string& address, const Bitmap& picture, int quality = 88);

    /// Makes `address` another name for `target`, which any task of any job may make.
    void Alias(const std::string& address, const std::string& target);

    /// Writes "Server/<path>": a plain file for the server, which the index does not list.
    void ServerFile(const std::string& path, std::string bytes);

    const std::map<std::string, std::string>& Files() const;
    const std::map<std::string, std::string>& Aliases() const;

    static constexpr std::string_view ServerFolder = "Server/";

private:
    void CheckNew(const std::string& address) const;

    std::map<std::string, std::string> files;
    std::map<std::string, std::string> aliases;
};
}
