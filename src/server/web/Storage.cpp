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
    if (!std::ranges::all_of(Strings::Split(path, '/'), IsPlainName))
        return NotFound();

    const std::filesystem::path file = call.server.contentFolder / "Server/Files" / path;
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
