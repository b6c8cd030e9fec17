/*
 * Lists the combinations of a theme's traits. `Of` prepares the values and expresses which hair
 * suits which gender as ignore lists, and `Combine` walks through every choice of five values and
 * lets `AddIfAllowed` drop what an ignore list or an earlier equal entry rules out. Nothing is
 * shared between calls, so `Combine` can run on a worker thread while the traits stay unchanged.
 */
#include "picture_generator/NFTTraits.hpp"

#include <algorithm>
#include <array>

namespace Ferrowind
{
namespace
{
constexpr auto hairColour = "#362F2F";

/// Background, type, skin, gender and hair.
using Candidate = std::array<const NFTMap*, 5>;

// Looks through the ignore lists of all five values, so a background or a skin can rule out a hair
// just as a gender does.
bool IsIgnored(const NFTMap& value, const Candidate& candidate)
{
    return std::ranges::any_of(candidate,
                               [&](const NFTMap* other) { return std::ranges::count(other->ignore, value.id) > 0; });
}

void AddIfAllowed(std::vector<NFTData>& combinations, const Candidate& candidate)
{
    // The names follow the order in which `Combine` fills the candidate; the two must change
    // together.
    const auto& [background, type, skin, gender, hair] = candidate;
    const NFTData data{background->id, type->id, skin->id, gender->id, hair->id + ":" + hair->color};
    if (!IsIgnored(*hair, candidate) && std::ranges::find(combinations, data) == combinations.end())
        combinations.push_back(data);
}

// Counts from 1: "hairmale" and 3 give "hairmale1" to "hairmale3". A count of zero gives none, and
// `Combine` then finds no combinations at all.
std::vector<std::string> Numbered(const std::string& stem, int count)
{
    std::vector<std::string> ids;
    for (int number = 1; number <= count; ++number)
        ids.push_back(stem + std::to_string(number));
    return ids;
}
}

std::vector<NFTData> NFTTraits::Combine(const std::function<void(int)>& progress) const
{
    std::vector<NFTData> combinations;
    for (const NFTMap& background : backgrounds)
        for (const NFTMap& type : types)
            for (const NFTMap& skin : skins)
                for (const NFTMap& gender : genders)
                    for (const NFTMap& hair : hairs)
                    {
                        AddIfAllowed(combinations, {&background, &type, &skin, &gender, &hair});
                        // Called for rejected candidates too, so the same number may come several
                        // times. It runs on the caller's thread. With the test theme's traits, 900
                        // candidates are tried and 450 kept.
                        progress(static_cast<int>(combinations.size()));
                    }
    return combinations;
}

NFTTraits NFTTraits::Of(std::vector<NFTMap> types, std::vector<NFTMap> skins, int hairCount)
{
    const std::vector<std::string> maleHairs = Numbered("hairmale", hairCount);
    const std::vector<std::string> femaleHairs = Numbered("hairfemale", hairCount);
    // Each gender ignores the other's hairs: "g0" keeps the male ones and "g1" the female ones.
    // All hairs go into one list below, so without these entries each gender would get both sets.
    NFTTraits traits{.backgrounds = {{"a"}, {"b"}, {"c"}, {"e"}, {"f"}},
                     .types = std::move(types),
                     .skins = std::move(skins),
                     .genders = {{"g0", femaleHairs}, {"g1", maleHairs}}};
    for (const auto& hairs : {maleHairs, femaleHairs})
        for (const std::string& id : hairs)
            traits.hairs.push_back({.id = id, .color = hairColour});
    return traits;
}
}
