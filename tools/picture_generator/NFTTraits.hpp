#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Ferrowind
{
/// One value of a trait.
struct NFTMap
{
    std::string id;
    std::vector<std::string> ignore; ///< The ids of values that do not go with it.
    std::string color;               ///< Only hairs have one.
};

/// One combination of traits, by their ids.
struct NFTData
{
    std::string background;
    std::string type;
    std::string skin;
    std::string gender;
    std::string hair; ///< "<id>:<colour>"

    bool operator==(const NFTData&) const = default;
};

/// The values that a theme combines.
struct NFTTraits
{
    std::vector<NFTMap> backgrounds;
    std::vector<NFTMap> types;
    std::vector<NFTMap> skins;
    std::vector<NFTMap> genders;
    std::vector<NFTMap> hairs;

    /// Every combination once, by background, then type, skin, gender and hair. Only an ignored hair rules one out.
    /// `progress` hears how many there are so far.
    std::vector<NFTData> Combine(const std::function<void(int)>& progress) const;

    /// All five backgrounds and both genders, each gender with its first `hairCount` hairs.
    static NFTTraits Of(std::vector<NFTMap> types, std::vector<NFTMap> skins, int hairCount);
};
}
