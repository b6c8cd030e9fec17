#pragma once

#include "game/core/Manager.hpp"
#include "records/AvatarData.hpp"
#include "records/CardData.hpp"
#include "records/Json.hpp"

#include <map>

namespace Ferrowind
{
class ServerCall;

/// Keeps the player's avatars: the roster, which one is current, its hand, and everybody's picture.
///
/// An operation shows its own failures but no busy dialog. It tells whether it succeeded, and by then the roster, the
/// wallet and the inventories are as the server has them.
class AvatarManager : public Manager<AvatarManager>
{
public:
    static constexpr int maxNameLength = 32;

    /// Loads the roster, first asking a name for every slot that was bought and not used.
    Routine InitializeCR();

    /// In the server's order.
    const AvatarList& Avatars() const { return avatarsInPlayerInventory; }
    /// Null while the player has none.
    AvatarPtr CurrentAvatar() const;

    /// The current avatar's hand: the ids, and the player's own records of them.
    const std::vector<std::string>& CardsInAvatarHand() const { return cardsInAvatarInventory; }
    CardList CardsInAvatarInventory() const;

    /// An empty id means the next in the roster. Run `InitializerManager::ReloadAvatar` afterwards.
    Task<bool> ChangeCurrentAvatar(std::string characterId);

    /// Both end when the roster has been loaded again, with the new avatar as the current one.
    Routine AddFreeAvatar(std::string name, AvatarPtr catalogItem);
    Routine BuyAvatar(std::string name, AvatarPtr catalogItem);

    /// Gives the avatar to switch to, an empty id when it was the last, and nothing when it failed.
    Task<std::optional<std::string>> DeleteAvatar(std::string id);

    // The rest concerns the current avatar.

    Task<bool> ChangeAvatarName(std::string name);
    /// `id` is that of the catalogue avatar to become.
    Task<bool> ResetAvatarAll(std::string name, int type, int gender, std::string id);

    Task<bool> UpdateAvatarAttributes(AvatarAttributeData attributes);
    Task<bool> ResetAvatarSKPs();
    Task<bool> ResetAllAvatarsSKPs(std::string version);
    /// Notes that it has risen a level, for the report that follows the spending of its points.
    void MarkNewLevel() const;

    Task<bool> EquipCustomize(std::string itemId, int rotate, std::optional<std::string> color);
    Task<bool> UnequipCustomize(std::string itemId);
    Task<bool> SetColor(std::string itemId, std::string color);
    Task<bool> SetRotate(std::string itemId, int rotate);
    /// Puts the gi on or takes it off.
    Task<bool> SetGI();

    Task<bool> SaveAvatarEmotes(std::vector<std::string> emotes);
    Task<bool> SaveAvatarETexts(std::vector<std::string> etexts);

    Task<bool> UpdateAvatarRestAds();
    Task<bool> UpdateAvatarNotSeeRestAds();
    Task<bool> UseAvatarRestItem();

    /// Opens the top level's pack; `LastAvatarPackResult` is null unless that succeeded.
    Task<bool> UnlockNowAvatarPack();
    const Json& LastAvatarPackResult() const { return lastAvatarPackResult; }

    /// `LastCardsSwapResult` then holds copies of the new card and of the old one, and is empty after a failure.
    Task<bool> SwapCard(CardPtr currentCard, CardPtr newCard);
    const CardList& LastCardsSwapResult() const { return lastCardsSwapResult; }

    /// The picture of one of the player's own avatars; null when it has none.
    TexturePtr Picture(const std::string& characterId) const;

    /// Downloads any avatar's picture; null when there is none.
    static Task<TexturePtr> GetAvatarPictureCR(std::string avatarId);

    struct PictureAnswer
    {
        TexturePtr picture; ///< Null when the server has none, or the download was stopped.
        bool stopped = false;
    };
    /// Downloads a picture of one of the player's own avatars. Only one such download runs at a time: a second one
    /// stops the first, which answers at once that it was stopped.
    Task<PictureAnswer> GetAvatarPicture(std::string characterId);
    /// Downloads, one after another, the pictures of the player's avatars that have never been asked for.
    Routine GetMissingPicturesCR();

    /// The callback is told whether the server took it.
    void UploadAvatarPicture(TexturePtr texture, std::string avatarId, std::function<void(bool)> callback = {});

private:
    Routine GetNoGrantedAvatarsCR();
    Routine GrantAvatarToUser(std::string name, std::string catalog, std::string id);
    Routine GetAvatars();
    Routine GetCurrentAvatar();
    Routine GetCurrentAvatarInventory();
    static Task<std::string> AskName(std::string title, std::string message);
    static Task<std::string> AskAnotherName();

    Routine UpdateContentTimersCR();
    void UpdateRestTimer(std::int64_t milliseconds) const;
    void UpdateEventsTimer() const;

    static Routine DownloadPicture(std::string characterId, Future<PictureAnswer> answer);
    Routine UploadAvatarPictureCR(TexturePtr texture, std::string avatarId, std::function<void(bool)> callback);
    void Forget(const std::string& characterId);
    AvatarContentData& CurrentContent() const;

    RoutineHandle avatarPictureCR;
    Future<PictureAnswer> avatarPictureAnswer;
    AvatarList avatarsInPlayerInventory;
    std::string currentAvatar;
    std::vector<std::string> cardsInAvatarInventory;
    Json lastAvatarPackResult;
    CardList lastCardsSwapResult;
    std::map<std::string, TexturePtr> avatarPictures;
    RoutineHandle updateContentTimersCR;
};
}
