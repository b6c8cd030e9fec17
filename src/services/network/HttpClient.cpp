/*
 * Runs web requests side by side on libcurl's multi interface. Send starts a Transfer, stored
 * under its easy handle; Poll moves the transfers on, turns completed ones into responses and
 * delivers these to their handlers; Wait sleeps until there may be something to do. Send itself
 * never delivers: even the answer for a refused address is queued in finished until the next Poll.
 */
#include "services/network/HttpClient.hpp"

#include "services/network/Url.hpp"

#include <curl/curl.h>

#include <utility>

namespace Ferrowind
{
namespace
{
constexpr std::size_t maxResponseSize = 32 * 1024 * 1024;

// Takes one piece of a body. Returning 0 for a piece that would pass the limit makes libcurl abort
// the transfer, since a count other than the one given is an error.
std::size_t Append(char* bytes, std::size_t, std::size_t count, void* target)
{
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > maxResponseSize)
        return 0;
    body.append(bytes, count);
    return count;
}
}

/// One request on its way.
class HttpClient::Transfer
{
public:
    Transfer(HttpClient& client, const Url& url, WebRequest sent, WebHandler handler)
        : handler(std::move(handler)), multi(client.multi), request(std::move(sent))
    {
        curl_easy_setopt(easy, CURLOPT_URL, request.address.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
        // An empty proxy overrides one set in the environment, which would look for the loopback
        // address on its own machine.
        if (url.IsLoopback())
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        if (!client.caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, client.caFile.c_str());
        if (!request.session.empty())
            AddHeader("Authorization: Bearer " + request.session);
        if (request.method == WebMethod::Post)
            AttachBody();
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_multi_add_handle(multi, easy);
    }

    ~Transfer()
    {
        // The handle must leave multi before it is cleaned up, and the header list must outlive
        // the handle that points to it.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // A status such as 404 is still CURLE_OK and comes back as a normal response. Only a transfer
    // that failed carries curl's description as its body.
    WebResponse TakeResponse(CURLcode outcome)
    {
        if (outcome != CURLE_OK)
            return {.body = curl_easy_strerror(outcome)};
        long status = 0;
        const char* contentType = nullptr;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
        return {static_cast<int>(status), contentType ? contentType : "", std::move(received)};
    }

    CURL* const easy = curl_easy_init();
    WebHandler handler;

private:
    void AddHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }

    void AttachBody()
    {
        // libcurl keeps this pointer and copies nothing, so the body must live as long as the
        // transfer: the Transfer owns the request.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        AddHeader("Content-Type: " + request.contentType);
        AddHeader("Accept: application/json");
        // Without this, a large body first waits for the server's leave.
        AddHeader("Expect:");
    }

    CURLM* multi;
    WebRequest request;
    curl_slist* headers = nullptr;
    std::string received;
};

HttpClient::HttpClient(std::string caFile) : caFile(std::move(caFile))
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    // Each Transfer uses multi in its destructor, so they must go first.
    transfers.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
}

void HttpClient::Send(WebRequest request, WebHandler handler)
{
    const auto url = Url::ParseSafe(request.address);
    if (!url)
    {
        finished.emplace_back(std::move(handler), WebResponse{.body = "the address is not a secure one"});
        return;
    }
    auto transfer = std::make_unique<Transfer>(*this, *url, std::move(request), std::move(handler));
    CURL* const key = transfer->easy;
    transfers[key] = std::move(transfer);

    // Leave now, not with the next frame.
    int running = 0;
    curl_multi_perform(multi, &running);
}

void HttpClient::Poll()
{
    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count))
    {
        // The extracted Transfer lives until the end of this turn, so handler and response can be
        // moved out before its destructor removes the handle.
        const auto done = transfers.extract(message->easy_handle);
        finished.emplace_back(std::move(done.mapped()->handler), done.mapped()->TakeResponse(message->data.result));
    }
    // The queue is emptied first, because a handler may call Send, which can append to finished.
    // Such an answer waits for the next Poll.
    for (auto& [handler, response] : std::exchange(finished, {}))
        Deliver(handler, std::move(response));
}

void HttpClient::Wait(std::chrono::milliseconds most)
{
    // A queued answer causes no network activity, so waiting would only delay it.
    if (finished.empty())
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(most.count()), nullptr);
}
}
