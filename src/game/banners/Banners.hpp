#pragma once

#include "game/core/Manager.hpp"
#include "records/BannerData.hpp"

namespace Ferrowind
{
/// Fetches the catalogue of the arenas' banners once in a run, and falls back on the last one that it got.
class BannerManager : public Manager<BannerManager>
{
public:
    void Initialize() { StartTask(DownloadContentCR()); }

    static std::string BannerURL();

    /// Nothing until it is loaded.
    const std::optional<BannerContentData>& Data() const { return data; }

private:
    Routine DownloadContentCR();

    std::optional<BannerContentData> data;
};

/// Shows the banners of one slot in turn on its object's mesh, going on where the last scene left off.
class BannerHelper : public Component
{
public:
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, id); }

private:
    void OnStart() override { StartRoutine(RotateCR()); }
    Routine RotateCR();
    Task<bool> Show(BannerData banner);

    int id = 0;
};
}
