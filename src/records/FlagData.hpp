#pragma once

#include "records/Fields.hpp"

#include <string>

namespace Ferrowind
{
/// A country, named in English and in Portuguese.
struct FlagData
{
    std::string flag; ///< The country's code, which also names its picture.
    std::string name;
    std::string name_pt;

    JSON_FIELDS(flag, name, name_pt)
};
} // namespace Ferrowind
