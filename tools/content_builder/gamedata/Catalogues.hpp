#pragma once

#include "records/AvatarData.hpp"

#include <filesystem>

// Both read the folder content/catalogue.
namespace Ferrowind::Builder
{
AvatarList MakeAvatarCatalogue(const std::filesystem::path& folder);

/// The shop's products, the emotes and the cosmetics.
ProductList MakeProductCatalogue(const std::filesystem::path& folder);
}
