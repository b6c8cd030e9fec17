#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Ferrowind::Server
{
/// Whether a name that came with an upload is safe as one level of an address.
inline bool IsPlainName(std::string_view name)
{
    constexpr std::size_t maxLength = 40;
    const auto isPlain = [](unsigned char letter) { return std::isalnum(letter) != 0 || letter == '-'; };
    return !name.empty() && name.size() <= maxLength && std::ranges::all_of(name, isPlain);
}

/// The plain name in "<name>.jpg"; empty for any other file name.
inline std::string_view JpegStem(std::string_view fileName)
{
    if (!fileName.ends_with(".jpg"))
        return {};
    fileName.remove_suffix(4);
    return IsPlainName(fileName) ? fileName : std::string_view();
}
}
