/*
 * Loads the banner catalogue and rotates its pictures on the meshes of a scene. DownloadContentCR
 * repeats until a downloaded or cached catalogue can be read, and then leaves it in `data` for the
 * rest of the run. A BannerHelper waits for that, looks up its slot by id and shows the slot's
 * banners in turn. It saves its place in the preferences every second, which lets a later scene
 * resume there.
 */
#include "game/banners/Banners.hpp"

#include "base/Build.hpp"
#include "base/Files.hpp"
#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
namespace
{
constexpr const char* catalogueName = "banners.json";
constexpr double retrySeconds = 10;
constexpr std::chrono::seconds pictureTimeout{10};

/// A catalogue that was downloaded is cached, but only once it has been understood.
std::optional<BannerContentData> ReadCatalogue(const WebResponse& response)
{
    const std::filesystem::path cache = Application::DataFolder() / catalogueName;
    std::optional<BannerContentData> catalogue;
    try
    {
        // An empty body counts as a failed download, and the cache is read instead. A body that
        // can't be parsed throws before the write below, so the last good cache survives.
        const bool fresh = response.Ok() && !response.body.empty();
        if (fresh || exists(cache))
            catalogue = FromJson<decltype(catalogue)>(ParseJson(fresh ? response.body : Files::Read(cache)));
        if (!catalogue)
            SystemUtil::Log("DownloadContentCR - Error: no data found: " + BannerManager::BannerURL() + catalogueName,
                            LogType::Warning);
        else if (fresh)
            Files::WriteIfChanged(cache, response.body);
    }
    catch (const std::exception& failure)
    {
        SystemUtil::Log(fmt::format("DownloadContentCR - Error: {}", failure.what()), LogType::Warning);
    }
    return catalogue;
}

/// The banner that a slot was showing, and for how many seconds.
struct Progress
{
    std::int64_t banner = 0;
    double elapsed = 0;
};

// "42-7" means that banner 42 has been up for 7 seconds. Text with fewer than two parts, or with a
// part that is no number, gives zeros, which starts the slot from its beginning.
Progress ParseProgress(std::string_view text)
{
    const std::vector<std::string> parts = Strings::Split(text, '-');
    if (parts.size() < 2)
        return {};
    const auto banner = Numbers::ParseInteger(parts[0]);
    const auto elapsed = Numbers::ParseDecimal(parts[1]);
    return banner && elapsed ? Progress{*banner, *elapsed} : Progress{};
}
}

DODU_COMPONENT(BannerHelper);

std::string BannerManager::BannerURL()
{
    return HttpUtil::StorageAddress(fmt::format("assetsbr/{}/", Build::Version()));
}

Routine BannerManager::DownloadContentCR()
{
    while (true)
    {
        data = ReadCatalogue(co_await HttpUtil::Get(BannerURL() + catalogueName));
        if (data)
            co_return;
        co_await Seconds(retrySeconds);
    }
}

Routine BannerHelper::RotateCR()
{
    co_await Until([] { return BannerManager::Instance() && BannerManager::Instance()->Data(); });
    // The slots are copied, so the search result stays valid however long the rotation runs.
    const std::vector<BannersData> slots = BannerManager::Instance()->Data()->banners;
    const auto slot = std::ranges::find(slots, id, &BannersData::id);
    if (slot == slots.end() || slot->banners.empty() || !GetObject().GetComponent<MeshRenderer>())
        co_return;

    std::vector<BannerData> list = slot->banners;
    const std::string key = fmt::format("banner-{}", id);
    auto [saved, elapsed] = ParseProgress(Preferences::Current().GetString(key));
    // With banners 1, 2, 3 and 2 saved, the order becomes 2, 3, 1. An id that is no longer listed
    // leaves the order alone.
    std::ranges::rotate(list, std::ranges::find(list, saved, &BannerData::id));
    while (true)
    {
        // When no picture loads, the inner loop never pauses; this flag brings in a delay so that
        // the requests don't follow each other without a break.
        bool waited = false;
        for (const BannerData& banner : list)
        {
            const bool shown = co_await Show(banner);
            if (list.size() == 1)
                co_return;
            // A banner with a time of 10 that was saved at 7 stays for three more seconds. One
            // whose picture failed is passed over at once.
            for (; shown && elapsed < banner.time; co_await Seconds(1))
            {
                Preferences::Current().SetString(key, fmt::format("{}-{}", banner.id, ++elapsed));
                waited = true;
            }
            // Only the first banner resumes midway; those after it get their full time.
            elapsed = 0;
        }
        if (!waited)
            co_await Seconds(retrySeconds);
    }
}

Task<bool> BannerHelper::Show(BannerData banner)
{
    const std::string address = BannerManager::BannerURL() + "banners/" + banner.url;
    const WebResponse response = co_await HttpUtil::Send({.address = address, .timeout = pictureTimeout});
    // A failed request and bytes that make no texture end alike: the mesh keeps its former picture
    // and the caller gets false.
    const TexturePtr texture = response.Ok() ? Texture::FromBytes(response.body) : nullptr;
    if (texture)
        GetObject().GetComponent<MeshRenderer>()->GetMaterial().texture = texture;
    else
        SystemUtil::Log(
            fmt::format("Download banner error: {}: {}", address, response.Ok() ? "no picture" : response.Problem()),
            LogType::Warning);
    co_return texture != nullptr;
}
}
