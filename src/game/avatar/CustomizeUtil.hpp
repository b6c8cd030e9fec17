#pragma once

#include "engine/Math.hpp"
#include "records/AvatarData.hpp"
#include "records/rules/Palette.hpp"

/// Finds the textures and meshes that fit an avatar, and reads the lists of belts and skins. `isMidPoly` is true for
/// the character of the menus and false for that of the fights.
namespace Ferrowind::CustomizeUtil
{
std::vector<Color> GetColors();

/// Both give none when the list is missing, and throw when it is malformed. Belts come in the order of their levels.
std::optional<std::vector<CustomizeBeltData>> GetBelts();
std::optional<std::vector<CustomizeSkinData>> GetSkins();
std::vector<CustomizeBeltData> ParseBelts(std::string_view text);
std::vector<CustomizeSkinData> ParseSkins(std::string_view text);

/// Picks from the product's texture names the best for each gender, body and detail.
void SetTextures(ProductData& product);
void SetMeshes(ProductData& product);
/// Reads a text such as "Tiling X=1 Y=0.5 Offset X=0 Y=0.5 Selector=2"; what it leaves out stays as it was.
void SetTillings(ProductData& product);

/// What `SetTextures` and `SetMeshes` found for this avatar.
std::optional<std::string> GetTextureName(const AvatarData& avatar, const ProductData& product, bool isMidPoly);
std::optional<std::string> GetMeshName(const AvatarData& avatar, const ProductData& product, bool isMidPoly);

/// The item's id with letters for gender, body and detail ("kimonowhite_mll"), or for gender and detail alone.
std::string GetNameTextureGBQ(const AvatarData& avatar, const ProductData& product, bool isMidPoly);
std::string GetNameTextureGQ(const AvatarData& avatar, const ProductData& product, bool isMidPoly);

/// The number of the avatar's skin, with which its catalogue id ends.
std::optional<std::string> GetAvatarColor(const AvatarData& avatar);
/// A catalogue id such as "a_f_h_3".
std::string GetAvatarType(int body, int gender, std::string_view skin);

/// Whether the player owns the product.
bool IsMine(std::string_view itemId);
bool IsMine(const ProductData& product);
/// Whether the current avatar wears it.
bool IsEquiped(std::string_view itemId);
bool IsEquiped(const ProductData& product);
}
