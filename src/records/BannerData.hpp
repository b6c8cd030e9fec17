#pragma once

#include "records/Fields.hpp"

#include <string>
#include <vector>

namespace Ferrowind
{
struct BannerData
{
    int id = 0;
    std::string url;
    int time = 0;

    JSON_FIELDS(id, url, time)
};

/// The pictures that take turns in one banner slot.
struct BannersData
{
    int id = 0;
    std::vector<BannerData> banners;

    JSON_FIELDS(id, banners)
};

struct BannerContentData
{
    std::vector<BannersData> banners;

    JSON_FIELDS(banners)
};
} // namespace Ferrowind
