#pragma once

#include "protocol/Transport.hpp"

#include <map>
#include <vector>

namespace Ferrowind
{
/// Web requests that run side by side without a thread. Certificates and host names are always verified.
class HttpClient
{
public:
    /// `caFile` replaces the system's trusted certificates, unless it is empty.
    explicit HttpClient(std::string caFile);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The request's address is a whole URL.
    void Send(WebRequest request, WebHandler handler);
    void Poll();
    /// Waits until a transfer can go on, or for so long at most: for a program that has nothing else to do meanwhile.
    void Wait(std::chrono::milliseconds most);

private:
    class Transfer;

    std::string caFile;
    void* multi;
    std::map<void*, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<WebHandler, WebResponse>> finished;
};
}
