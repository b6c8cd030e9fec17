#pragma once

#include "game/core/Manager.hpp"
#include "game/core/Value.hpp"

namespace Ferrowind
{
/// The one place that talks to the advertising services: rewarded videos, and the arena's billboards.
class AdsManager : public Manager<AdsManager>
{
public:
    /// What the player is shown when there is no video to be had.
    enum class OnFailure
    {
        Tell,       ///< A message.
        Ask,        ///< A question; accepting tries again.
        OfferRetry, ///< The retry dialog.
    };

    /// Sets the services up the first time, without waiting for them.
    Routine InitializeCR();

    /// Calls back once, as soon as a video can be shown, even within this call. Only the latest caller is answered.
    void GetVideo(Action avaliableCallback);

    /// Shows a video with the music paused, and tells whether the player earned its reward. One that cannot be shown
    /// is reported to the player; one that is closed early is not.
    Task<bool> SeeVideo(OnFailure onFailure = OnFailure::Tell);

    void BillboardSetUserAndConsent() const;

private:
    Routine GetVideoCR(Action avaliableCallback);

    RoutineHandle getVideoCR;
    bool initialized = false;
};
}
