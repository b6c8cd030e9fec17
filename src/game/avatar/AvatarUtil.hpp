#pragma once

#include "engine/render/Texture.hpp"
#include "engine/scene/Object.hpp"
#include "records/AvatarData.hpp"
#include "records/Enums.hpp"

/// What many screens need to know of an avatar: its belt, its points and progress, its name, emotes and picture.
namespace Ferrowind::AvatarUtil
{
namespace Constants
{
/// Each has the number of the level that wears it.
// clang-format off
enum class Belt
{
    White0 = 1, White1, White2, White3, White4,
    Blue0, Blue1, Blue2, Blue3, Blue4,
    Purple0, Purple1, Purple2, Purple3, Purple4,
    Brown0, Brown1, Brown2, Brown3, Brown4,
    Black0, Black1, Black2, Black3, Black4, Black5, Black6,
    Red0, Red1, Red2
};
// clang-format on

inline constexpr int TopLevel = static_cast<int>(Belt::Red2);
}

/// The names of the two pictures that show a belt when laid over each other.
struct BeltPictures
{
    std::string index;                ///< "0" for white to "7" for red.
    std::optional<std::string> grade; ///< Its stripes, such as "Black_G2".

    bool operator==(const BeltPictures&) const = default;
};

/// Throws for a level that does not exist.
BeltPictures GetPosMatchBelt(int level);
/// Such as "MiniBlue"; white below the first level and empty above the last.
std::string GetMiniBeltLabel(int level);

int SumAvatarAttributes(const AvatarData& avatar);
/// These two throw when the rules lack the level.
int GetCurrentFreePoints(const AvatarData& avatar);
int GetMaxAttribute(int level);
/// Whether the attribute is above the value.
bool CheckCardAttributeRequirement(AttributeRequirement attribute, int value, const AvatarData* avatar);

/// The share of the way to the next level, or at the top level to the next pack. It is not clamped, and 0 when it
/// cannot be known. The first two speak of the current avatar.
float GetNextLevelPercent();
float GetNextLevelPercent(int level);
float GetNextLevelPercent(int level, float xp, int packRow);

const std::string& AvatarName(const AvatarData& avatar);
bool HasAvatarCreated();
AvatarList GetAvatarsCatalogByType(int body);

/// The ids of all emotes and of all quick-chat texts. A current avatar that has chosen none yet is dealt some.
std::vector<std::string> GetEmotes();
std::vector<std::string> GetETexts();
/// A quick-chat text in the current language; empty for an unknown id.
std::string GetEText(std::string_view id);

/// A picture of a character's head from the front, on pure green for the picture widgets to key out.
TexturePtr GetSnapShotAvatar(const Ref<Object>& head);

/// For the log.
const char* DebugStringBiotype(int body);
const char* DebugStringGender(int gender);
}
