#pragma once

#include "content_builder/frame/ResultStore.hpp"

namespace Ferrowind::Builder
{
/// Merges the results of all tasks and lays them out in the output folder with their index.
class Installation
{
public:
    /// `maker` names the task in errors. Results that override must be added last.
    void Add(const Result& result, const std::string& maker, bool overrides);

    /// Touches only what has changed, and removes what an earlier run installed and this one does not.
    void WriteTo(const std::filesystem::path& folder) const;

private:
    struct Item
    {
        std::string maker;
        /// Exactly one of these two is set.
        std::filesystem::path storedFile;
        std::string aliasOf;
    };

    std::string FileOf(const std::string& address) const;
    std::string Index() const;
    void RemoveStale(const std::filesystem::path& folder) const;

    std::map<std::string, Item> items;
};
}
