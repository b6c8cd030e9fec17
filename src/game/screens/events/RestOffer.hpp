#pragma once

namespace Ferrowind
{
/// When the current avatar has just used up its rest, offers a video that restores it, as soon as one can be shown.
void OfferRestVideo();
}
