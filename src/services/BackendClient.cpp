/*
 * Sends a request under the session held at that moment and hands the decoded reply to the
 * handler.
 */
#include "services/BackendClient.hpp"

namespace Ferrowind
{
void BackendClient::Call(const BackendRequest& request, ReplyHandler handler)
{
    transport.Send(EncodeRequest(request, session),
                   [handler = std::move(handler)](const WebResponse& response) { handler(DecodeReply(response)); });
}
}
