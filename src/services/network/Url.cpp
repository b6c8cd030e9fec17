/*
 * Has libcurl split an address into its pieces, then judges by scheme and host whether the caller
 * gets them.
 */
#include "services/network/Url.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace Ferrowind
{
namespace
{
std::string PieceOf(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    // The flag fills in the scheme's port where the address names none, such as 443 for https. A
    // missing piece leaves `text` null and becomes an empty string.
    curl_url_get(url, part, &text, CURLU_DEFAULT_PORT);
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text ? text : "";
}
}

std::optional<Url> Url::ParseSafe(const std::string& address)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return std::nullopt;

    const std::string scheme = PieceOf(parsed.get(), CURLUPART_SCHEME);
    Url url{.secure = scheme == "https",
            .host = PieceOf(parsed.get(), CURLUPART_HOST),
            .port = PieceOf(parsed.get(), CURLUPART_PORT),
            .path = PieceOf(parsed.get(), CURLUPART_PATH)};
    // "[::1]" becomes "::1", the form that IsLoopback compares with.
    if (url.host.starts_with('['))
        url.host = url.host.substr(1, url.host.size() - 2);
    if (url.secure || (scheme == "http" && url.IsLoopback()))
        return url;
    return std::nullopt;
}

bool Url::IsLoopback() const
{
    in_addr number{};
    // Only a full dotted address counts as a number, so a host name like "127.example.com" is not
    // taken for loopback.
    const bool isNumber = inet_pton(AF_INET, host.c_str(), &number) == 1;
    return host == "localhost" || host == "::1" || (isNumber && host.starts_with("127."));
}
}
