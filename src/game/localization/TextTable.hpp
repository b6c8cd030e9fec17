#pragma once

#include "records/OrderedMap.hpp"

#include <map>
#include <string>

namespace Ferrowind
{
/// Key to text, in the order written.
using TextGroup = OrderedMap<std::string, std::string>;

/// The texts of one language, by group and key.
class TextTable
{
public:
    TextTable() = default;

    /// Throws `JsonError` unless the JSON text is an object of groups, each an object of texts.
    explicit TextTable(std::string_view json);

    /// Both give null for what is not there.
    const TextGroup* FindGroup(std::string_view group) const;
    const std::string* Find(std::string_view group, std::string_view key) const;

private:
    std::map<std::string, TextGroup, std::less<>> groups;
};
}
