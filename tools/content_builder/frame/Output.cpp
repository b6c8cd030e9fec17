/*
 * Collects the files and aliases of one task in memory. Pictures are encoded first and server
 * files get their folder prefix, then both go through Bytes, so CheckNew sees every address before
 * it is stored. Files and aliases share one set of names.
 */
#include "content_builder/frame/Output.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace Ferrowind::Builder
{
void Output::Bytes(const std::string& address, std::string bytes)
{
    CheckNew(address);
    files[address] = std::move(bytes);
}

void Output::Png(const std::string& address, const Bitmap& picture)
{
    Bytes(address, EncodePng(picture));
}

void Output::Jpeg(const std::string& address, const Bitmap& picture, int quality)
{
    Bytes(address, EncodeJpeg(picture, quality));
}

void Output::Alias(const std::string& address, const std::string& target)
{
    CheckNew(address);
    aliases[address] = target;
}

void Output::ServerFile(const std::string& path, std::string bytes)
{
    Bytes(std::string(ServerFolder) + path, std::move(bytes));
}

const std::map<std::string, std::string>& Output::Files() const
{
    return files;
}

const std::map<std::string, std::string>& Output::Aliases() const
{
    return aliases;
}

void Output::CheckNew(const std::string& address) const
{
    const bool staysInside =
        !address.empty() && address.front() != '/' && address.front() != '.' && address.find("/../") == address.npos;
    // Installation writes index.json into the same folder itself. Its list of installed files
    // starts with a dot, so the test above keeps that name from tasks too.
    if (!staysInside || address == "index.json")
    {
        throw std::runtime_error(fmt::format("\"{}\" cannot be an address", address));
    }
    if (files.contains(address) || aliases.contains(address))
    {
        throw std::runtime_error(fmt::format("\"{}\" is made twice", address));
    }
}
}
