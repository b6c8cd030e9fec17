#pragma once

#include <optional>
#include <string>

namespace Ferrowind
{
/// Stands in for the advertising services. It reaches nobody: it keeps what it is told, and always has a video.
class AdServices
{
public:
    struct User
    {
        std::string id;
        int kind = 0;
    };

    /// Whom the arena's billboards are shown to.
    struct Billboard
    {
        std::optional<User> user;
        bool consent = false;
    };

    void StartVideos(bool consent) { videoConsent = consent; }
    bool IsVideoAvailable() const { return videoConsent.has_value(); }

    /// Why the next video cannot be shown; nothing when it can.
    std::optional<std::string> BeginVideo() const
    {
        return IsVideoAvailable() ? outage : "The service has not started";
    }

    Billboard billboard;

    /// While set, every video fails with this description.
    std::optional<std::string> outage;

private:
    std::optional<bool> videoConsent;
};
}
