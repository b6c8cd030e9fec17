// The roster: loading it, making and removing avatars, their timers and their pictures.

#include "game/avatar/AvatarManager.hpp"

#include "base/Strings.hpp"
#include "game/backend/BackendUtil.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/core/util/Ticker.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "protocol/Form.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/avatar.hpp"
#include "texts/common.hpp"
#include "texts/customize.hpp"

namespace Ferrowind
{
namespace
{
/// What the server's refusal of a name mentions.
const std::string nameRefusal = "CharacterName";
}

// Only the id of the current avatar is kept, and it is looked up at each call. A reloaded roster
// therefore needs no pointer mended, and an id that is no longer in the roster gives null.
AvatarPtr AvatarManager::CurrentAvatar() const
{
    const auto found = std::ranges::find(avatarsInPlayerInventory, currentAvatar, &AvatarData::characterId);
    return found == avatarsInPlayerInventory.end() ? nullptr : *found;
}

// The reference leads into the roster's own record. Fetch it again after a wait, since
// `GetAvatars` replaces those records.
AvatarContentData& AvatarManager::CurrentContent() const
{
    const AvatarPtr avatar = CurrentAvatar();
    if (!avatar)
        throw std::logic_error("The player has no current avatar");
    return avatar->content;
}

// Filters a copy of the player's cards by the ids of the hand. The result follows the order of the
// player's inventory, and an id without a record there yields no card.
CardList AvatarManager::CardsInAvatarInventory() const
{
    CardList hand = PlayerManager::Instance()->CardsInPlayerInventory();
    std::erase_if(hand,
                  [&](const CardPtr& card) { return std::ranges::count(cardsInAvatarInventory, card->itemId) == 0; });
    return hand;
}

Routine AvatarManager::InitializeCR()
{
    // The timers walk the roster, so they rest while it is loaded and start again once it is
    // complete.
    updateContentTimersCR.Stop();
    avatarPictures.clear();
    // Comes before `GetAvatars`, so that avatars granted here are already in the listing.
    co_await GetNoGrantedAvatarsCR();
    co_await GetAvatars();
    updateContentTimersCR = StartTask(UpdateContentTimersCR());
}

Routine AvatarManager::GetNoGrantedAvatarsCR()
{
    // Timed only when nothing waits to be granted: a grant waits for the player to name the avatar.
    SystemUtil::Stopwatch stopwatch("GetNoGrantedAvatars");
    const BackendReply reply =
        co_await ServerCall("GetUserInventory").OrQuit(Texts::avatar::get_no_granted_avatars_fail_token);
    for (const AvatarData& slot : reply.Get<std::vector<AvatarData>>("Inventory"))
    {
        // Other catalogues share this inventory, and a slot without remaining uses has nothing
        // left to grant.
        if (slot.catalogVersion != "Avatars" || slot.remainingUses <= 0)
            continue;
        stopwatch.Drop();
        std::string name = co_await AskName(Texts::avatar::has_ungranted_avatar_token(), slot.itemClass);
        co_await GrantAvatarToUser(std::move(name), slot.catalogVersion, slot.itemId);
    }
}

// Waits until the player confirms a name. Cancelling quits the application, so callers need no
// case for a missing name.
Task<std::string> AvatarManager::AskName(std::string title, std::string message)
{
    Future<std::string> name;
    ShowModal<PopupSetName1Modal>()->Setup({.title = title,
                                            .message = message,
                                            .placeholder = Texts::avatar::avatar_name_token(),
                                            .maxChars = maxNameLength,
                                            .okCallback = name.Resolver(),
                                            .cancelCallback = SystemUtil::QuitApplication});
    co_return co_await name;
}

Task<std::string> AvatarManager::AskAnotherName()
{
    return AskName(Texts::common::error_token(), Texts::avatar::invalid_avatar_name_token());
}

// Repeats the request as long as the server refuses the name, asking for another each time.
// `Expect` lets that one refusal come back as a false reply, while other failures go to `OrQuit`.
// The name is cut in each round, so one of 40 characters is sent as its first 32.
Routine AvatarManager::GrantAvatarToUser(std::string name, std::string catalog, std::string id)
{
    while (!co_await ServerCall(
                "GrantCharacterToUser",
                {{"CharacterName", Strings::Left(name, maxNameLength)}, {"CatalogVersion", catalog}, {"ItemId", id}})
                .Expect(nameRefusal)
                .OrQuit(Texts::avatar::grant_avatar_to_user_fail_token))
        name = co_await AskAnotherName();
}

// Uses the same loop over refused names as `GrantAvatarToUser`, but a single call both adds and
// names the avatar, so no purchase or grant is needed.
Routine AvatarManager::AddFreeAvatar(std::string name, AvatarPtr catalogItem)
{
    while (!co_await ServerCall("addFreeAvatar",
                                {{"name", Strings::Left(name, maxNameLength)}, {"itemId", catalogItem->itemId}})
                .Expect(nameRefusal)
                .OrQuit(Texts::avatar::add_free_avatar_fail_token))
        name = co_await AskAnotherName();
    co_await GetAvatars();
}

Routine AvatarManager::BuyAvatar(std::string name, AvatarPtr catalogItem)
{
    // An avatar without a price in this currency counts as costing 0.
    const int price = catalogItem->virtualCurrencyPrices.ValueOr(CurrencyCode::token, 0);
    co_await ServerCall("PurchaseItem", {{"CatalogVersion", catalogItem->catalogVersion},
                                         {"ItemId", catalogItem->itemId},
                                         {"VirtualCurrency", CurrencyCode::token},
                                         {"Price", price}})
        .OrQuit(Texts::avatar::buy_avatar_fail_token)
        .Apply([price](const Json&) {
            // The local inventory and wallet are adjusted by hand here, as `GetAvatars` below
            // reloads only avatars: a price of 500 takes 500 off, and one reset item comes with
            // the purchase.
            ContentUtil::AddItemInUserInventory(ProductId::resetSkillPoints, 1);
            ContentUtil::UpdateCurrenciesAfterPurchase(CurrencyCode::token, price);
        });
    // The purchase yields only a slot, and this turns it into an avatar. If the application ends
    // in between, `GetNoGrantedAvatarsCR` finds the slot at the next load and asks for the name
    // again.
    co_await GrantAvatarToUser(std::move(name), catalogItem->catalogVersion, catalogItem->itemId);
    co_await GetAvatars();
}

// Loads the listing, then the content of each avatar in turn, then the pictures, and last the
// current avatar, which is looked up in the new roster.
Routine AvatarManager::GetAvatars()
{
    const SystemUtil::Stopwatch stopwatch("GetAvatars");
    const BackendReply listing =
        co_await ServerCall("GetAllUsersCharacters", {{"BackendId", AuthManager::Instance()->BackendId()}})
            .OrQuit(Texts::avatar::get_avatars_fail_token);
    const auto roster = listing.Get<AvatarList>("Characters");
    auto contents = std::make_unique<SystemUtil::Stopwatch>("GetAvatarDataCR");
    for (const AvatarPtr& avatar : roster)
    {
        const SystemUtil::Stopwatch whole("GetAvatar " + avatar->characterId);
        const SystemUtil::Stopwatch each("GetAvatarData " + avatar->characterId);
        const BackendReply reply = co_await ServerCall("getAvatarAttributes", {{"CharacterId", avatar->characterId}})
                                       .OrQuit(Texts::avatar::get_avatar_data_fail_token);
        avatar->content = FromJson<AvatarContentData>(reply.result);
    }
    // Published only when each avatar has its content, so the former roster stays in use during
    // the requests above.
    avatarsInPlayerInventory = roster;
    // Ends this measurement here, so that the picture downloads are not counted in it.
    contents.reset();

    // A null picture is stored too, and marks the avatar as asked for. A stopped download stores
    // nothing, which leaves it to `GetMissingPicturesCR`.
    for (const AvatarPtr& avatar : roster)
        if (PictureAnswer answer = co_await GetAvatarPicture(avatar->characterId); !answer.stopped)
            avatarPictures[avatar->characterId] = std::move(answer.picture);
    co_await GetCurrentAvatar();
}

Routine AvatarManager::GetCurrentAvatar()
{
    // Cleared before the early return, so that an empty roster also means an empty hand.
    // `GetCurrentAvatarInventory` only appends and depends on this.
    cardsInAvatarInventory.clear();
    if (avatarsInPlayerInventory.empty())
        co_return;
    const SystemUtil::Stopwatch stopwatch("GetCurrentAvatar");
    const BackendReply reply =
        co_await ServerCall("getCurrentAvatar").OrQuit(Texts::avatar::get_current_avatar_fail_token);
    currentAvatar = JsonText(reply.result);
    // The hand is loaded only for an avatar in the roster. For another id that the server names,
    // just the picture is fetched.
    if (CurrentAvatar())
        co_await GetCurrentAvatarInventory();
    else if (!currentAvatar.empty())
        if (PictureAnswer answer = co_await GetAvatarPicture(currentAvatar); !answer.stopped)
            avatarPictures[currentAvatar] = std::move(answer.picture);
}

Routine AvatarManager::GetCurrentAvatarInventory()
{
    const SystemUtil::Stopwatch stopwatch("GetCurrentAvatarInventory");
    const BackendReply reply = co_await ServerCall("getAvatarInventory", {{"CharacterId", currentAvatar}})
                                   .OrQuit(Texts::avatar::get_current_avatar_invetory_fail_token);
    for (const CardData& card : reply.Get<std::vector<CardData>>("cards"))
        cardsInAvatarInventory.push_back(card.itemId);
    // Falls back to the present products when the reply carries none.
    CurrentContent().iv = reply.Get<ProductList>("products", CurrentContent().iv);
}

Task<bool> AvatarManager::ChangeCurrentAvatar(std::string characterId)
{
    const AvatarList& roster = avatarsInPlayerInventory;
    if (characterId.empty() && roster.size() < 2)
    {
        co_await Popups::Error(Texts::avatar::no_other_avatar_fail_token());
        co_return false;
    }
    // The remainder wraps from the last avatar to the first: of three, index 2 leads to (2 + 1) %
    // 3 = 0. If the current avatar is not in the roster, the id stays empty and is sent like that.
    if (const auto current = std::ranges::find(roster, CurrentAvatar()); characterId.empty() && current != roster.end())
        characterId = roster[(current - roster.begin() + 1) % roster.size()]->characterId;

    // Takes the id from the server's answer, not from the request. Only the id changes here: the
    // hand is still that of the former avatar until the reload.
    co_return bool(co_await ServerCall("changeCurrentAvatar", {{"CharacterId", characterId}})
                       .OrRetry(Texts::avatar::get_other_avatar_fail_token)
                       .OrQuitWhenUnreachable(Texts::avatar::get_current_avatar_invetory_fail_token)
                       .Apply([this](const Json& result) { currentAvatar = JsonText(JsonAt(result, "CharacterId")); }));
}

Task<std::optional<std::string>> AvatarManager::DeleteAvatar(std::string id)
{
    const std::string wasTheLast = "dont_have_any_avatar";
    const BackendReply reply = co_await ServerCall("deleteAvatar", {{"CharacterId", id}})
                                   .Expect(wasTheLast)
                                   .TellRefusal(Texts::customize::delete_fail_token)
                                   .OrRetry(Texts::customize::delete_fail_token);
    // Being told that no avatar is left still means that this one was deleted, so that refusal
    // goes on as a success.
    if (!reply && !reply.RefusedFor(wasTheLast))
        co_return std::nullopt;
    // Drops the record and the picture but leaves `currentAvatar` alone. After deleting the
    // current avatar, `CurrentAvatar` gives null until another is chosen.
    Forget(id);
    Analytics::Report("DeleteAvatar", {{"CharacterID", id}});
    co_return reply.Get<std::string>("avatar");
}

void AvatarManager::Forget(const std::string& characterId)
{
    std::erase_if(avatarsInPlayerInventory,
                  [&](const AvatarPtr& avatar) { return avatar->characterId == characterId; });
    avatarPictures.erase(characterId);
}

Routine AvatarManager::UpdateContentTimersCR()
{
    // The first pass runs at once. Later ones add the time measured by the ticker instead of a
    // fixed second, so a late wake-up loses nothing.
    for (Ticker ticker;; co_await Seconds(1))
    {
        UpdateRestTimer(ticker.Lap());
        UpdateEventsTimer();
    }
}

// Counts up the rest of each avatar in the roster, not just the current one, and adds a charge
// when `current` passes `end`. One call adds at most one charge per avatar; if a long lap covers
// several, the following calls add the others.
void AvatarManager::UpdateRestTimer(std::int64_t milliseconds) const
{
    const RuleProgressionEffectData& settings = RuleManager::RulesData().progressionRules->xpRestSettings;
    for (const AvatarPtr& avatar : avatarsInPlayerInventory)
    {
        EffectData& rest = avatar->content.ef.rest;
        // At the maximum the time stands still as well, so no surplus builds up towards a later
        // charge.
        if (rest.count >= settings.max)
            continue;
        rest.current += milliseconds;
        if (rest.current <= rest.end)
            continue;
        rest.active = true;
        // Only a count stored below zero stays below one, and its charge takes the longer time until a normal one.
        if (++rest.count >= 1)
            rest.normal = true;
        // `end` moves on from its old value, which keeps the surplus. With `end` at 1000 and a
        // normal time of 1000, a `current` of 1100 moves it to 2000, and 100 already count towards
        // the next charge.
        rest.end += rest.normal ? settings.normalTime : settings.extendedTime;
    }
}

// Hands the server's time to the events that the current avatar has joined, so they do not depend
// on the device's clock. Entries without data are skipped.
void AvatarManager::UpdateEventsTimer() const
{
    if (const AvatarPtr avatar = CurrentAvatar())
        for (const EventAvatarData& joined : avatar->content.ev)
            if (joined.data)
                joined.data->current_date = ServerManager::Instance()->ServerDateTime();
}

// Null may mean that the picture was not asked for yet or that there is none. To tell these apart,
// test whether the map has the key.
TexturePtr AvatarManager::Picture(const std::string& characterId) const
{
    const auto entry = avatarPictures.find(characterId);
    return entry == avatarPictures.end() ? nullptr : entry->second;
}

Task<TexturePtr> AvatarManager::GetAvatarPictureCR(std::string avatarId)
{
    const WebResponse response =
        co_await HttpUtil::Get(HttpUtil::WebHostAddress("upload/" + EscapeForUrl(avatarId) + ".jpg"));
    // A failed request and bytes that make no texture end alike, with null and a warning in the
    // log.
    TexturePtr picture = response.Ok() ? Texture::FromBytes(response.body) : nullptr;
    if (!picture)
        SystemUtil::Log("remote picture not found: " + avatarId + ".jpg", LogType::Warning);
    co_return picture;
}

Task<AvatarManager::PictureAnswer> AvatarManager::GetAvatarPicture(std::string characterId)
{
    // The old download is stopped before its answer is resolved, so it cannot answer as well.
    // Without that answer its caller would wait forever, since nothing else would resolve it once
    // the member holds the new future.
    avatarPictureCR.Stop();
    avatarPictureAnswer.Resolve({.stopped = true});
    Future<PictureAnswer> answer;
    avatarPictureAnswer = answer;
    avatarPictureCR = StartTask(DownloadPicture(std::move(characterId), answer));
    co_return co_await answer;
}

Routine AvatarManager::DownloadPicture(std::string characterId, Future<PictureAnswer> answer)
{
    // `stopped` stays false even when the picture is null, which tells callers that the server was
    // really asked.
    answer.Resolve({.picture = co_await GetAvatarPictureCR(std::move(characterId))});
}

Routine AvatarManager::GetMissingPicturesCR()
{
    // A download stopped by another leaves its avatar as never asked for.
    const AvatarList roster = avatarsInPlayerInventory;
    for (const AvatarPtr& avatar : roster)
        if (!avatarPictures.contains(avatar->characterId))
            if (PictureAnswer answer = co_await GetAvatarPicture(avatar->characterId); !answer.stopped)
                avatarPictures[avatar->characterId] = std::move(answer.picture);
}

void AvatarManager::UploadAvatarPicture(TexturePtr texture, std::string avatarId, std::function<void(bool)> callback)
{
    StartTask(UploadAvatarPictureCR(std::move(texture), std::move(avatarId), std::move(callback)));
}

Routine AvatarManager::UploadAvatarPictureCR(TexturePtr texture, std::string avatarId,
                                             std::function<void(bool)> callback)
{
    // Without a picture or an id no request is sent, but the callback still gets its answer.
    if (!texture || avatarId.empty())
        co_return Invoke(std::move(callback), false);
    // Updates only an avatar that already has an entry, and does so before the upload, so the new
    // picture shows at once and stays even if the server does not take it.
    if (const auto entry = avatarPictures.find(avatarId); entry != avatarPictures.end())
        entry->second = texture;

    // The file is named after the avatar's id, which is the name `GetAvatarPictureCR` later asks
    // for.
    const Form form{{{"file", texture->EncodeJpeg(), avatarId + ".jpg", "image/jpg"},
                     {"key", BackendUtil::GetServices().Settings().uploadKey}}};
    const WebResponse response =
        co_await HttpUtil::SendSignedIn(form.Post(HttpUtil::WebHostAddress("upload_avatar_picture.php")));
    // Listeners hear of the picture only once the server has taken it, while the callback below is
    // told of either outcome.
    if (response.Ok())
        EventUtil::Avatar::OnPicureAvatar.Raise(avatarId, texture);
    else
        SystemUtil::Log("upload picture fail: " + avatarId + ".jpg", LogType::Warning);
    Invoke(std::move(callback), response.Ok());
}
}
