// The files that the game downloads: banners, event pictures and the version file.

#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "server/dispatch/Routes.hpp"

#include <fmt/format.h>

namespace Ferrowind::Server
{
namespace
{
const OrderedMap<std::string, std::string> contentTypes{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".json", jsonContentType},
    {".txt", "text/plain"},
};

/// A name that cannot lead out of its folder or to a hidden file.
bool IsPlainName(std::string_view name)
{
    const auto isPlain = [](unsigned char letter) {
        return std::isalnum(letter) != 0 || letter == '.' || letter == '-' || letter == '_';
    };
    return !name.empty() && !name.starts_with('.') && std::ranges::all_of(name, isPlain);
}

WebResponse GetFile(Call& call)
{
    const std::string_view path = PathOf(call.request).substr(ServerPath::files.size());
    std::vector<std::string> names = Strings::Split(path, '/');
    if (!std::ranges::all_of(names, IsPlainName))
        return NotFound();

    // Every version of the game asks for a folder of its own here, and all get the same files.
    if (names.size() > 2 && names[0] == "assetsbr")
        names.erase(names.begin() + 1);

    std::filesystem::path file = call.server.contentFolder / "Server/Files";
    for (const std::string& name : names)
        file /= name;
    std::error_code ignored;
    if (!is_regular_file(file, ignored))
        return NotFound();
    return {200, contentTypes.ValueOr(file.extension().string(), "application/octet-stream"), Files::Read(file)};
}

/// Every version of the game is served by the one revision of the functions that this server has.
WebResponse GetVersionFile(Call& call)
{
    return {200, "text/plain", fmt::format("{}\n", call.settings.revision)};
}

const RegisterRoutes routes({
    {WebMethod::Get, std::string(ServerPath::files), GetFile},
    {WebMethod::Get, std::string(ServerPath::files) + "versionbr/", GetVersionFile},
});
}
}
