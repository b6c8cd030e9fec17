/*
 * Turns pack types, item names and amounts into texts and pictures, and fills the widgets that
 * show them. The PackUtil functions hold the naming rules, and both components go through them, so
 * an item reads the same in an offer and in a reveal. PopupPackItemGainedUI has three forms, and
 * its setup methods begin by switching to the one they fill. Only the card form goes on working
 * afterwards: a routine grows its experience bar with a sound, which has to be stopped if the item
 * goes first.
 */
#include "game/packs/PackItems.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/combat/cards/CardUI.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/util/AnimationUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/core/widgets/UIAnimations.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/ProductUtil.hpp"
#include "texts/pack.hpp"
#include "texts/popup_pack.hpp"

namespace Ferrowind
{
namespace
{
constexpr float barDelaySeconds = 1;
// The growth takes this long whatever the gain, so a large gain moves the bar faster than a small
// one.
constexpr float barSeconds = 2;

std::string Translate(const char* group, const std::string& key)
{
    return LanguageManager::Instance()->GetTranslation(group, key);
}

// Lowers the case before the lookup, so that GetName and LoadPicture take a type in any letter
// case.
std::string PlainType(std::string_view type)
{
    return ProductUtil::GetPackType(Strings::Lower(type));
}
}

std::string PackUtil::GetName(std::string_view type)
{
    const ProductPtr product = ProductUtil::Find("pack" + PlainType(type));
    // Without such a product the caller's own text is shown in capitals, not an empty name.
    return product ? ProductUtil::GetName(*product) : Strings::Upper(type);
}

void PackUtil::LoadPicture(std::string_view type, const Ref<Image>& image, bool open)
{
    // Drops the previous picture before the new one is asked for, so it cannot stand in for it.
    image->SetTexture(nullptr);
    // A type that comes down to "gold" loads "GOLD", or "GOLD_OPEN" for the opened pack.
    TextureUtil::LoadPackSprite(Strings::Upper(PlainType(type)) + (open ? "_OPEN" : ""), image);
}

std::string PackUtil::GetItemName(const std::string& name, double amount)
{
    // The currencies are named in the plural, which does not suit a single one.
    static constexpr std::array counted{"token", "check", "pdd"};
    // One "token" gives the key "item_token_one", while 0 or 1.5 gives "item_token". Names outside
    // the list keep the plain key even for one. The comparison minds letter case, so currencies
    // must come in lower case.
    const bool single = amount == 1 && std::ranges::find(counted, name) != counted.end();
    return Translate("popup_pack", "item_" + name + (single ? "_one" : ""));
}

std::string PackUtil::OpenTimeText(std::int64_t milliseconds)
{
    constexpr std::int64_t hour = 3'600'000;
    const auto duration = static_cast<double>(milliseconds);
    // Whole hours take the short form: 10,800,000 ms reads as 3 hours, while 5,400,000 ms leaves a
    // remainder and is written as a clock. Zero counts as whole.
    if (milliseconds % hour != 0)
        return SystemUtil::GetTimeHHMMSS(duration);
    return Texts::pack::pack_open_time_hour(SystemUtil::GetTimeHH(duration));
}

std::string PackUtil::CurrencyItem(std::string_view code)
{
    // A code that is neither of the two named here falls back to "token".
    return code == CurrencyCode::check ? "check" : code == CurrencyCode::pdd ? "pdd" : "token";
}

std::string PackUtil::AmountText(const std::string& name, int amount)
{
    return fmt::format("{} {}", amount, Strings::Lower(GetItemName(name, amount)));
}

DODU_COMPONENT(PopupPackItemUI);
DODU_COMPONENT(PopupPackItemGainedUI);

void PopupPackItemUI::Setup(const std::string& itemValue, const std::string& itemQuantity, const std::string& name,
                            double amount)
{
    // The name serves three times: for the object, for the translation key and for the picture.
    GetObject().SetName(name);
    itemValueText->SetText(itemValue);
    itemQuantityText->SetText(itemQuantity.empty() ? PackUtil::GetItemName(name, amount) : itemQuantity);
    TextureUtil::LoadPackItemSprite(name, itemImage);
}

void PopupPackItemGainedUI::Describe(Fields& fields)
{
    DODU_BIND(fields, genericItemContent, packContentIcon, packContentValue, packContentName);
    DODU_BIND(fields, cardContent, cardItemContainer, newCardLabel, packContentXpBar, packCardContentValue, xpBar);
    DODU_BIND(fields, xpBarValue, xpBarLevelUpIcon, packContentMaxXpCheck, packContentMaxXpCheckText);
    DODU_BIND(fields, cardGroupContent, cardGroupPicture, cardGroupContentIcon, cardFrame, cardStance, cardTypeText);
    DODU_BIND(fields, cardNameText, cardGroupXpValue);
    DODU_SETTINGS(fields, levelUpColor);
}

// Expects one of the three forms; with another widget all of them would be hidden.
void PopupPackItemGainedUI::ShowOnly(const Ref<Widget>& form) const
{
    for (const Ref<Widget>& each : {genericItemContent, cardContent, cardGroupContent})
        each->SetActive(each == form);
}

void PopupPackItemGainedUI::SetupBasic(const std::string& iconImageName, const std::string& value)
{
    ShowOnly(genericItemContent);
    if (iconImageName == "bd")
    {
        TextureUtil::LoadBadgeSprite(value, packContentIcon);
        packContentValue->SetActive(false);
        packContentName->SetText(Translate("badges", "title_" + value));
    }
    else if (iconImageName == "pack")
    {
        PackUtil::LoadPicture(value, packContentIcon);
        packContentValue->SetActive(false);
        packContentName->SetText(PackUtil::GetName(value));
    }
    else
    {
        TextureUtil::LoadPackItemSprite(iconImageName, packContentIcon);
        packContentValue->SetText("+" + value);
        // The value arrives as text and is parsed only to choose between singular and plural. Text
        // that is no number counts as 0 and so takes the plural.
        packContentName->SetText(PackUtil::GetItemName(iconImageName, Numbers::ParseDecimal(value).value_or(0)));
    }
}

void PopupPackItemGainedUI::SetupCard(const CardPtr& card, const std::optional<CardGain>& gain,
                                      const std::string& value)
{
    ShowOnly(cardContent);
    CardUI& face = CardUI::Create(cardItemContainer)->Setup(card).Affinity(true);
    // There may be no current avatar; the face is then shown without a build.
    if (const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar())
        face.CardBuild(ClashUtil::CardAndBuild(*card, avatar, avatar, false));

    // Exactly one of these three is visible: the new-card label without a gain, the check line
    // when checks were given, and the bar otherwise. The test of `gain` comes first because an
    // empty optional must not be read.
    newCardLabel->SetActive(!gain);
    packContentMaxXpCheck->SetActive(gain && gain->check > 0);
    packContentXpBar->SetActive(gain && gain->check <= 0);
    if (!gain)
        return;
    packContentMaxXpCheckText->SetText(Texts::popup_pack::pack_unlocked_max_xp_check(gain->check));
    packCardContentValue->SetText(value);
    if (gain->check <= 0)
        StartRoutine(GrowBarCR(*gain));
}

// Takes the gain by value, because the routine runs on after SetupCard and its arguments are gone.
Routine PopupPackItemGainedUI::GrowBarCR(CardGain gain)
{
    const auto& steps = RuleManager::RulesData().progressionRules->cardProgression;
    // Finds the first step above the old experience, which needs the steps sorted by rising xp.
    // With steps at 100 and 300, an old value of 100 aims at 300, and 300 finds none: the bar then
    // shows 300/300 and stays still.
    const auto next = std::ranges::upper_bound(steps, gain.oldXp, {}, &RuleProgressionCardData::xp);
    const bool atTop = next == steps.end();
    const int maxLevelXp = atTop ? gain.oldXp : next->xp;
    const auto show = [this, maxLevelXp](float xp) {
        xpBar->SetValue(xp / static_cast<float>(maxLevelXp));
        xpBarValue->SetText(fmt::format("{}/{}", Numbers::Round(xp), maxLevelXp));
    };
    show(static_cast<float>(gain.oldXp));
    if (atTop)
        co_return;

    co_await Seconds(barDelaySeconds);
    // Set before the sound starts, so that OnDestroy can stop it when a tap removes the item while
    // the bar still grows.
    counting = true;
    SoundManager::Instance()->PlayEffect(Sound::PosFightPoints, true);
    // The bar ends at the current level's limit. From 80 to 130 with a limit of 100 it grows to
    // 100 and the level-up follows; from 80 to 95 it stops at 95 without one.
    co_await AnimationUtil::LerpBetweenValues(this, static_cast<float>(gain.oldXp),
                                              static_cast<float>(std::min(gain.xp, maxLevelXp)), barSeconds, show);
    StopCounting();
    if (gain.xp <= maxLevelXp)
        co_return;

    xpBarLevelUpIcon->SetActive(true);
    xpBarLevelUpIcon->StartAnimation(1);
    xpBar->SetColor(levelUpColor);
    PlayEffect(Sound::ArsenalCardLevelUp);
}

void PopupPackItemGainedUI::StopCounting()
{
    // Clears the flag as it reads it, so a second call does nothing. StopEffect names no sound, so
    // an item that started none must not call it.
    if (std::exchange(counting, false))
        SoundManager::Instance()->StopEffect();
}

void PopupPackItemGainedUI::SetupCardPremiumBasicGroup(const std::string& iconImageName, const CardData& card,
                                                       const std::string& xpWon)
{
    ShowOnly(cardGroupContent);
    TextureUtil::LoadPackItemSprite(iconImageName, cardGroupContentIcon);
    StartTask(TextureUtil::LoadCardSprite("CARD_ID_" + card.displayName, cardGroupPicture));
    cardFrame->SetColor(CardUtil::GetColorAttribute(card.content.at->at));
    cardTypeText->SetText(CardUtil::GetCardTypeLabel(card));
    cardNameText->SetText(Translate("cards", "title_" + card.displayName));
    const std::optional<CardCategory> category = CardUtil::GetCategory(card.content.at->tp);
    // Some cards have no category; the icon is hidden for them, and the category is read only when
    // there is one.
    cardStance->SetActive(category.has_value());
    if (category)
        cardStance->SetIcon(CardUI::StanceIcon(*category));
    // An empty text marks a card that is itself the prize, as ShowPremiumCardCR passes it.
    cardGroupXpValue->SetText(xpWon.empty() ? Texts::popup_pack::new_card_token() : xpWon);
}
}
