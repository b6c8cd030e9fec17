#pragma once

#include "content_builder/fighters/Physique.hpp"

#include <fmt/format.h>

/// Where the game looks for the fighters' models and textures.
namespace Ferrowind::Builder::Addresses
{
inline std::string Texture(std::string_view folder, std::string_view name)
{
    return fmt::format("Textures/Customize(Props)/{}/{}.jpg", folder, name);
}

/// A cosmetic's texture name for one physique and detail.
inline std::string Variant(std::string_view id, Physique physique, Detail detail)
{
    return fmt::format("{}_{}{}{}", id, Letter(physique.gender), Letter(physique.frame), Letter(detail));
}

inline std::string SkinName(Physique physique, int skin)
{
    return fmt::format("TX_CH_{}_Skin{}", Token(physique), skin);
}

/// The two fits in the model of a thing worn on the head.
constexpr std::string_view WornByMen = "male";
constexpr std::string_view WornByWomen = "female";
/// The node of a fit that holds the hair which a hat lets show.
constexpr std::string_view HairUnderHat = "hair";

inline std::string BeltName(int level)
{
    return fmt::format("TX_CH_Belt{}", level);
}
}
