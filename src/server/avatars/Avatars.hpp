#pragma once

#include "server/dispatch/Call.hpp"

/// The players' avatars.
namespace Ferrowind::Server::Avatars
{
/// The account that owns the avatar; nothing when there is no such avatar.
std::optional<AccountId> Owner(Database& db, std::string_view characterId);

/// Gives the calling account a rested avatar of the catalogue with the starter hand, and makes it the current one.
AvatarData Add(Call& call, std::string_view catalogId, std::string name);

/// The id of the avatar that the calling account plays; nothing when it has none.
std::optional<std::string> CurrentId(Call& call);

/// One of the calling account's avatars, with its rest brought up to now. Refuses any other id.
AvatarData Load(Call& call, std::string_view characterId);

/// Stores an avatar that `Load` gave in this same call.
void Save(Call& call, const AvatarData& avatar);

/// What fights and their video bonus change of an avatar. Only these members of `content` are filled: `xp`, `lv`,
/// `xc`, `xr` and `ef`, with its rest brought up to now.
struct Progress
{
    std::string characterId;
    AvatarContentData content;
};

/// Reads only what a fight changes, which spares parsing the whole avatar. Refuses any other account's avatar.
Progress LoadProgress(Call& call, std::string_view characterId);

/// Writes those members alone, and leaves the rest of the stored avatar as it is.
void SaveProgress(Call& call, const Progress& progress);

/// The one that the calling account plays; refuses when it has none.
AvatarData LoadCurrent(Call& call);
void MakeCurrent(Call& call, std::string_view characterId);

/// Any account's avatars, oldest first.
std::vector<std::string> IdsOf(Database& db, const AccountId& account);

/// The ids of the cards that one of the calling account's avatars fights with.
std::vector<std::string> Hand(Call& call, std::string_view characterId);
void SetHand(Call& call, std::string_view characterId, const std::vector<std::string>& cardIds);

/// Puts a cosmetic on in place of whatever is worn of its group.
ProductData& Wear(AvatarContentData& avatar, const ProductData& product);

/// Gives an avatar without hair the style that new avatars of its gender have.
void GrowHair(Call& call, AvatarContentData& avatar);
}
