/*
 * Draws random names for computer fighters from lists in a JSON content file, which is read
 * through the content cache.
 */
#include "game/match/opponent/NameUtil.hpp"

#include "base/Files.hpp"
#include "engine/Api.hpp"
#include "records/Json.hpp"

namespace Ferrowind::NameUtil
{
namespace
{
constexpr float firstNameOnlyChance = 0.1f;
// Tried only when the family name is kept. That makes 10 percent first name alone, 9 percent with
// a nickname and 81 percent first and family name.
constexpr float nicknameChance = 0.1f;

struct NameLists
{
    std::vector<std::string> namesMale;
    std::vector<std::string> namesFemale;
    std::vector<std::string> lastNames;
    std::vector<std::string> connectors; ///< Nicknames.

    JSON_FIELDS(namesMale, namesFemale, lastNames, connectors)
};

const NameLists& Names()
{
    return *Content::Current().Cached<NameLists>("Manager/Names/names.json", [](const std::filesystem::path& file) {
        return std::make_shared<NameLists>(FromJson<NameLists>(ParseJson(Files::Read(file))));
    });
}
}

std::string GetRandomAvatarName(int gender)
{
    std::string name = GetRandomDisplayName(gender);
    if (Rng().Chance(firstNameOnlyChance))
    {
        return name;
    }
    if (Rng().Chance(nicknameChance))
    {
        // The nickname goes in quotes between the names, as in Ann "Rock" Lee.
        name += fmt::format(" \"{}\"", Rng().Pick(Names().connectors));
    }
    return name + " " + Rng().Pick(Names().lastNames);
}

std::string GetRandomDisplayName(int gender)
{
    // A negative gender is settled by a coin toss on every call, so two calls may differ. Any
    // positive value picks the female list.
    const bool isMale = gender < 0 ? Rng().Chance(0.5f) : gender == 0;
    return Rng().Pick(isMale ? Names().namesMale : Names().namesFemale);
}
}
