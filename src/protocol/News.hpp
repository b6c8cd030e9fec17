#pragma once

#include "records/DateTime.hpp"
#include "records/Fields.hpp"

namespace Ferrowind
{
/// One item of the news, in the player's language.
struct NewsItem
{
    std::string id;
    std::string title;
    std::string body;
    DateTime timestamp;

    JSON_FIELDS(id, title, body, timestamp)
};
}
