#pragma once

#include "records/Fields.hpp"
#include "records/OrderedMap.hpp"

#include <string>

namespace Ferrowind
{
/// How far an account has been carried over from an earlier database.
struct MigrationData
{
    /// Whether each stage is done.
    using Stages = OrderedMap<std::string, bool>;

    std::string gsId; ///< The account's id there.
    Stages fb;        ///< For a social-network identity.
    Stages gp;        ///< For a platform account.
    Stages em;        ///< For an e-mail address.
    std::string errors;

    JSON_FIELDS(gsId, fb, gp, em, errors)
};
} // namespace Ferrowind
