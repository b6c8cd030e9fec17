// What the player does to the current avatar. Each operation is one server function and the mirror of its effect.

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/core/EventUtil.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/avatar.hpp"
#include "texts/customize.hpp"
#include "texts/social.hpp"

namespace Ferrowind
{
namespace
{
using Change = std::function<void(const Json&)>;

/// A preference that says why an avatar has points to spend, and the name under which that is reported.
struct Marker
{
    // The character id leads the key, so each avatar carries its own marks: for id "c7"
    // levelUpMarker uses "c7-newLevelSkp". Readers test only that the key exists, not what is
    // stored under it.
    std::string Key(const AvatarData& avatar) const { return avatar.characterId + "-" + value; }
    void Set(const AvatarData& avatar) const { Preferences::Current().SetString(Key(avatar), value); }

    // Both the tail of the key and the stored text, so marks saved under an old value are no
    // longer found once it changes.
    const char* value;
    const char* report;
};
constexpr Marker levelUpMarker{"newLevelSkp", "AttributesLevelUp"};
constexpr Marker resetMarker{"resetSkp", "AttributesSkpReset"};

// Sends one event for each mark that is set: two when both are, none when neither is. It reads the
// attributes at the time of the call, so the caller's timing decides whether the old or the new
// ones are reported.
void ReportAttributes(const AvatarData& avatar, const std::string& moment)
{
    const AvatarAttributeData& at = avatar.content.at;
    for (const Marker& marker : {levelUpMarker, resetMarker})
        if (Preferences::Current().Has(marker.Key(avatar)))
            Analytics::Report(marker.report + moment, {{"avatarId", avatar.characterId},
                                                       {"avatarName", avatar.characterName},
                                                       {"avatarLevel", avatar.content.lv},
                                                       {"technique", at.tc},
                                                       {"flexibility", at.fl},
                                                       {"strength", at.st},
                                                       {"energy", at.en},
                                                       {"resistence", at.rs}});
}

/// A refusal is final; any other failure can be tried again.
Task<bool> Perform(ServerCall call, TextToken failure, Change change)
{
    // The parameters are values, not references, because the coroutine may outlive its caller's
    // arguments while it waits; its frame keeps the copies.
    co_return bool(co_await call.TellRefusal(failure).OrRetry(failure).Apply(std::move(change)));
}

/// Every failure, a refusal too, can be tried again.
Task<bool> PerformOrRetry(ServerCall call, TextToken failure, Change change)
{
    co_return bool(co_await call.OrRetry(failure).Apply(std::move(change)));
}

// Replaces the whole outfit with the reply's "customizes", or keeps the present one if the reply
// lacks it. The event goes out last, so that its listeners find the new outfit.
Task<bool> Dress(ServerCall call, TextToken failure, std::string itemId, bool worn)
{
    // Copies are captured because Dress is no coroutine itself: it returns the task, and its
    // parameters are gone by the time the reply comes.
    return Perform(std::move(call), failure, [=](const Json& result) {
        ProductList& outfit = AvatarManager::Instance()->CurrentAvatar()->content.iv;
        outfit = JsonGet(result, "customizes", outfit);
        EventUtil::Avatar::OnAvatarInventoryUpdate.Raise(worn, itemId);
    });
}

void ApplyRest(const Json& result)
{
    ContentUtil::UpdateRestAvatar(JsonAt(result, "rest"));
}
}

Task<bool> AvatarManager::ChangeAvatarName(std::string name)
{
    return Perform(ServerCall("changeAvatarName", {{"CharacterName", name}}), Texts::customize::name_fail_token,
                   [this, name](const Json&) {
                       // Sets the new name and yields the former one in a single step. Without an
                       // earlier dn the report falls back to characterName, which stays as it is:
                       // with characterName "Rook", a first change to "Ace" reports "Rook" as the
                       // old name, and the next change reports "Ace".
                       const auto before = std::exchange(CurrentContent().dn, name);
                       ContentUtil::RemoveProductInUserInventory(ProductId::renameAvatar);
                       // Raised after dn is set, so that a listener asking AvatarUtil::AvatarName
                       // gets the new name.
                       EventUtil::Avatar::OnChangeNameAvatar.Raise();
                       Analytics::Report("ChangeAvatarName",
                                         {{"CharacterID", currentAvatar},
                                          {"NewCharacterName", name},
                                          {"OldCharacterName", before.value_or(CurrentAvatar()->characterName)}});
                   });
}

Task<bool> AvatarManager::ResetAvatarAll(std::string name, int type, int gender, std::string id)
{
    const Json arguments{
        {"CharacterName", name}, {"CharacterType", type}, {"CharacterGender", gender}, {"CharacterId", id}};
    return Perform(ServerCall("resetAvatarAll", arguments), Texts::customize::reset_fail_token,
                   [this](const Json& result) {
                       // The reply holds just the fields that changed, under their own names.
                       Json content = ToJson(CurrentContent());
                       // A field in the reply wins, and one that it lacks keeps its present value:
                       // {"lv": 12, "gd": 0} updated with {"gd": 1} gives {"lv": 12, "gd": 1}.
                       content.update(result);
                       // Written into the existing object, so whoever holds the avatar's pointer
                       // sees the new content.
                       CurrentContent() = FromJson<AvatarContentData>(content);
                       ContentUtil::RemoveProductInUserInventory(ProductId::resetAvatar);
                   });
}

void AvatarManager::MarkNewLevel() const
{
    // The mark stays until UpdateAvatarAttributes succeeds for this avatar, so it outlasts failed
    // attempts.
    levelUpMarker.Set(*CurrentAvatar());
}

Task<bool> AvatarManager::UpdateAvatarAttributes(AvatarAttributeData attributes)
{
    // Held across the wait, so the reply and the marks apply to the avatar that was current at the
    // start, even if another has been chosen since.
    const AvatarPtr avatar = CurrentAvatar();
    // Must run before the call, as success overwrites the old values. It is sent even when the
    // call then fails, so a "Previous" event can stand without a "New" one.
    ReportAttributes(*avatar, "Previous");
    Json arguments = ToJson(attributes);
    arguments["characterId"] = currentAvatar;
    co_return bool(co_await ServerCall("updateAvatarAttributes", arguments)
                       .OrRetry(Texts::avatar::update_avatar_fail_token)
                       .Apply([=](const Json&) {
                           avatar->content.at = attributes;
                           ReportAttributes(*avatar, "New");
                           // Deleted last, since ReportAttributes sends nothing without a mark.
                           // Later changes go unreported until a new level or a reset sets one
                           // again.
                           for (const Marker& marker : {levelUpMarker, resetMarker})
                               Preferences::Current().Delete(marker.Key(*avatar));
                       }));
}

Task<bool> AvatarManager::ResetAvatarSKPs()
{
    const std::string nothingToReset = "you_have_points_to_use";
    const BackendReply reply = co_await ServerCall("resetAvatarSkps")
                                   .Expect(nothingToReset)
                                   .TellRefusal(Texts::customize::skp_fail_token)
                                   .OrRetry(Texts::customize::skp_fail_token);
    // A refusal for nothingToReset is no failure here: the code goes on and returns true.
    if (!reply && !reply.RefusedFor(nothingToReset))
        co_return false;
    // Runs for the expected refusal too, so the local attributes follow the server in both cases;
    // without "at" in the reply they stay.
    CurrentContent().at = reply.Get("at", CurrentContent().at);
    // Only a reset that took place uses up the item and leaves a mark for the next attribute
    // report.
    if (reply)
    {
        ContentUtil::RemoveProductInUserInventory(ProductId::resetSkillPoints);
        resetMarker.Set(*CurrentAvatar());
        Analytics::Report("ResetSKP");
    }
    EventUtil::Avatar::OnResetSKPsAvatar.Raise();
    co_return true;
}

Task<bool> AvatarManager::ResetAllAvatarsSKPs(std::string version)
{
    return Perform(ServerCall("resetAllAvatarsSkps", {{"AppVersion", version}}), Texts::customize::skp_fail_token,
                   [this](const Json& result) {
                       // The reply is keyed by character id. An avatar without "at" there keeps
                       // its attributes.
                       for (const AvatarPtr& avatar : avatarsInPlayerInventory)
                           avatar->content.at = JsonGet(JsonAt(result, avatar->characterId), "at", avatar->content.at);
                       // Raised once for all avatars. Unlike ResetAvatarSKPs, this sets no reset
                       // mark and removes no item.
                       EventUtil::Avatar::OnResetSKPsAvatar.Raise();
                   });
}

Task<bool> AvatarManager::EquipCustomize(std::string itemId, int rotate, std::optional<std::string> color)
{
    return Dress(ServerCall("equipCustomize", {{"ItemId", itemId}, {"Rotate", rotate}, {"Color", ToJson(color)}}),
                 Texts::customize::equip_token_fail_token, itemId, true);
}

Task<bool> AvatarManager::UnequipCustomize(std::string itemId)
{
    return Dress(ServerCall("unequipCustomize", {{"ItemId", itemId}}), Texts::customize::unequip_token_fail_token,
                 itemId, false);
}

Task<bool> AvatarManager::SetColor(std::string itemId, std::string color)
{
    // The item stays on, so listeners are told that it is worn, just as after equipping.
    return Dress(ServerCall("setCustomizeColor", {{"ItemId", itemId}, {"Color", color}}),
                 Texts::customize::color_fail_token, itemId, true);
}

Task<bool> AvatarManager::SetRotate(std::string itemId, int rotate)
{
    return Dress(ServerCall("setCustomizeRotate", {{"ItemId", itemId}, {"Rotate", rotate}}),
                 Texts::customize::rotate_fail_token, itemId, true);
}

Task<bool> AvatarManager::SetGI()
{
    return Perform(ServerCall("setGI", {{"GI", !CurrentContent().gi}}), Texts::customize::gi_fail_token,
                   [this](const Json& result) {
                       // The server's answer decides, not the flipped value that was asked for. If
                       // the reply lacks "gi" the local value stays, though the event is still
                       // raised.
                       CurrentContent().gi = JsonGet(result, "gi", CurrentContent().gi);
                       EventUtil::Avatar::OnGIUpdate.Raise(true);
                   });
}

Task<bool> AvatarManager::SaveAvatarEmotes(std::vector<std::string> emotes)
{
    // The local emotes come from the reply's "em" and not from the list sent, so the server has
    // the last word on what is kept.
    return PerformOrRetry(ServerCall("saveEmotes", {{"CharacterId", currentAvatar}, {"Emotes", DumpJson(emotes)}}),
                          Texts::social::invalid_emote_token,
                          [](const Json& result) { ContentUtil::UpdateAvatarEmotes(JsonAt(result, "em")); });
}

Task<bool> AvatarManager::SaveAvatarETexts(std::vector<std::string> etexts)
{
    // Works like SaveAvatarEmotes, down to the same failure text, but takes its result from "tm".
    return PerformOrRetry(ServerCall("saveEText", {{"CharacterId", currentAvatar}, {"ETexts", DumpJson(etexts)}}),
                          Texts::social::invalid_emote_token,
                          [](const Json& result) { ContentUtil::UpdateAvatarETexts(JsonAt(result, "tm")); });
}

Task<bool> AvatarManager::UpdateAvatarRestAds()
{
    return PerformOrRetry(ServerCall("videoAdsAvatarRestEffect", {{"CharacterId", currentAvatar}}),
                          Texts::avatar::update_avatar_rest_fail_token, ApplyRest);
}

Task<bool> AvatarManager::UpdateAvatarNotSeeRestAds()
{
    return PerformOrRetry(ServerCall("videoAdsUpdateAfterNotSeen", {{"CharacterId", currentAvatar}}),
                          Texts::avatar::update_avatar_rest_fail_token, ApplyRest);
}

Task<bool> AvatarManager::UseAvatarRestItem()
{
    return PerformOrRetry(
        ServerCall("useAvatarRestEffect", {{"CharacterId", currentAvatar}, {"ItemId", ProductId::restRecovery}}),
        Texts::avatar::use_avatar_rest_fail_token, [](const Json& result) {
            ApplyRest(result);
            ContentUtil::RemoveProductInUserInventory(ProductId::restRecovery);
        });
}

Task<bool> AvatarManager::UnlockNowAvatarPack()
{
    // Cleared before the wait, so that a call without a usable reply does not leave the previous
    // pack's result to be read.
    lastAvatarPackResult = nullptr;
    const BackendReply reply = co_await ServerCall("unlockNowAvatarPack", {{"CharacterId", currentAvatar}})
                                   .OrRetry(Texts::avatar::avatar_package_fail_open_token)
                                   .Apply([](const Json& result) {
                                       ContentUtil::UpdateAvatarPack(JsonAt(result, "pack"));
                                       ContentUtil::UpdateAvatarPackNumber(JsonAt(result, "xr"));
                                       ContentUtil::ApplyRewards(JsonAt(result, "rewards"));
                                       if (JsonGet<bool>(result, "lastPack"))
                                           Analytics::Report("Lvl30AvatarPacks");
                                   });
    // Whatever the server answered, a refusal too, is what the results read.
    if (reply.Ran() && reply.result.is_object())
        lastAvatarPackResult = reply.result;
    // Success is told by this value and not by lastAvatarPackResult, which a refusal can fill too.
    co_return reply.Ok();
}

Task<bool> AvatarManager::SwapCard(CardPtr currentCard, CardPtr newCard)
{
    // An earlier swap's result must not outlast a failed one.
    lastCardsSwapResult.clear();
    // Reads both cards at once, so neither pointer may be null.
    const Json arguments{
        {"CharacterId", currentAvatar}, {"CurrentId", currentCard->itemId}, {"NewId", newCard->itemId}};
    co_return bool(co_await ServerCall("swapCard", arguments)
                       .TellRefusal(Texts::avatar::avatar_swap_card_invalid_token)
                       .OrRetry(Texts::avatar::avatar_swap_card_fail_token)
                       .Apply([this, leaving = *currentCard, coming = *newCard](const Json&) {
                           // Both cards were copied before the wait, so later changes to the
                           // caller's objects do not reach this step. The new id takes the old
                           // one's place in the list, which keeps its order.
                           std::ranges::replace(cardsInAvatarInventory, leaving.itemId, coming.itemId);
                           // New objects, so that setting hand below leaves the caller's cards
                           // untouched. The card that came is first, the one that left second.
                           lastCardsSwapResult = {std::make_shared<CardData>(coming),
                                                  std::make_shared<CardData>(leaving)};
                           lastCardsSwapResult[0]->hand = true;
                           lastCardsSwapResult[1]->hand = false;
                       }));
}
}
