/*
 * Shows one card family in detail and lets the player browse, buy and use its tiers. Setup fixes
 * the card the screen was opened with and its family, and TierSelected then refreshes everything
 * that depends on the chosen tier. Tier buttons reach it through the OnTierSelected event, and a
 * finished purchase calls it directly. openedCard stays the same while cardData follows the
 * selection, and the difference between the two decides which actions are offered.
 */
#include "game/arsenal/panels/ArsenalInfoUI.hpp"

#include "base/Strings.hpp"
#include "game/arsenal/ArsenalCardActions.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/hud/CombatCardInfoUI.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/match/cards/CardVerification.hpp"
#include "game/popups/CommonModals.hpp"
#include "texts/arsenal.hpp"

namespace Ferrowind
{
/// Explains veteran tiers.
class PopupTierInfo1Modal : public PopupMessage1Modal
{
};

DODU_COMPONENT(PopupTierInfo1Modal);
DODU_COMPONENT(ArsenalTierButtonUI);
DODU_COMPONENT(ArsenalRequirementUI);
DODU_COMPONENT(ArsenalInfoUI);

void ArsenalTierButtonUI::Describe(Fields& fields)
{
    DODU_BIND(fields, tierText, tierIconImage, tierLockImage, tierActiveImage, tierSelectImage);
    DODU_SETTINGS(fields, tierColors);
    DODU_HANDLERS(fields, SelectAction);
}

void ArsenalTierButtonUI::Setup(CardPtr card, bool selected)
{
    cardData = std::move(card);
    const int tier = CardUtil::GetTier(cardData->itemId);
    // The first tier never appears locked, even when it is invalid.
    const bool locked = tier > 0 && cardData->invalid;
    GetObject().SetName(fmt::format("Tier {}", tier));
    tierText->SetText(fmt::format("T{}", tier));
    // tierColors needs an entry for each tier number in use, as at() throws beyond its end.
    tierIconImage->SetColor(tierColors.at(tier));
    tierIconImage->SetAlpha(locked ? 0.4f : 1);
    tierLockImage->SetActive(locked);
    tierActiveImage->SetActive(cardData->hand && !cardData->invalid);
    tierSelectImage->SetActive(selected);
}

// Uses the buttons' own colours, so a badge elsewhere on the screen matches the button of its
// tier.
void ArsenalTierButtonUI::ShowBadge(const Ref<Widget>& badge, const Ref<Text>& label, int tier) const
{
    badge->SetColor(tierColors.at(tier));
    label->SetText(fmt::format("T{}", tier));
}

void ArsenalTierButtonUI::SelectAction()
{
    // Raises a copy of the pointer, because the event leads back to Setup on this button, which
    // replaces cardData while subscribers may still be reading the card.
    EventUtil::Arsenal::OnTierSelected.Raise(CardPtr(cardData));
}

void ArsenalRequirementUI::Setup(bool applies, bool met, std::string text)
{
    // The tick and text are set even when the row does not apply and is hidden.
    SetActive(applies);
    tick->SetActive(met);
    label->SetText(std::move(text));
}

void ArsenalInfoUI::Describe(Fields& fields)
{
    ScreenFade1Animation::Describe(fields);
    DODU_BIND(fields, copyCardHolderUI, infoRows, nameText, infoText, veteranTitleText, tierIcon, tierIconText,
              levelIcon, levelIconText, tiersHolder, previousButton, nextButton);
    DODU_BIND(fields, attributeRequirement, beltRequirement, usesRequirement, levelRequirement, noRequirement,
              beltImage, obstacleText);
    DODU_BIND(fields, tierUpgradeButton, tierUseButton, tierSelectButton, tierReplaceButton, activeImage);
    DODU_SETTINGS(fields, textPremiumColor);
    DODU_HANDLERS(fields, PreviousAction, NextAction, BuyAction, UseAction, SwapAction, SelectAction, OpenTierInfo);
}

void ArsenalInfoUI::Setup(Ref<ArsenalCardHolderUI> tile, bool overSwap)
{
    arsenalCardHolderUI = tile;
    openedCard = tile->Card();
    fromSwap = overSwap;
    cardGroup = CardUtil::GetCardGroup(*openedCard);
    const Template button = Content::Current().LoadTemplate("UI/_Screen/Arsenal/ArsenalTierButtonUI.xml");
    // There must be a button for every tier before TierSelected runs, since ShowTiers indexes them
    // by the tier's place in the family.
    while (arsenalTierButtonUIs.size() < cardGroup.size())
        arsenalTierButtonUIs.push_back(button.Instantiate<ArsenalTierButtonUI>(tiersHolder));

    EventUtil::Arsenal::OnTierSelected.Subscribe(this, [this](const CardPtr& tier) { TierSelected(tier->itemId); });
    ShowDescription();
    TierSelected(openedCard->itemId);
}

// The id is taken by value because callers pass one that belongs to a card, and cardData is
// replaced on the first line. It must belong to cardGroup, or selectedIndex would point past the
// last tier.
void ArsenalInfoUI::TierSelected(std::string itemId)
{
    // Comes first, as the methods called below read cardData, and ShowTiers needs selectedIndex as
    // well.
    cardData = ArsenalCards::Look(itemId);
    selectedIndex = std::ranges::find(cardGroup, itemId, &CardData::itemId) - cardGroup.begin();
    copyCardHolderUI->Setup(itemId, ArsenalCardHolderUI::CardLayoutType::ArsenalInfo);
    infoRows->Setup(*cardData);
    ShowTiers();
    ShowRequirements();
    ShowButtons();
    ShowObstacle();
}

// Depends on the opened card alone, so it runs once per Setup and not for each tier. A displayName
// of "jab" gives the title "cards.title_jab" and the description key "card_jab_token".
void ArsenalInfoUI::ShowDescription()
{
    const LanguageManager& language = *LanguageManager::Instance();
    const std::string key = "card_" + openedCard->displayName + "_token";
    nameText->SetToken("cards.title_" + openedCard->displayName);
    // A card without a description hides the text instead of showing a bare key.
    infoText->SetActive(language.ContainKey("card_description", key));
    if (!infoText->IsActive())
        return;
    const std::string text = language.GetTranslation("card_description", key);
    const bool premium = openedCard->content.pm == 1;
    infoText->SetText(premium ? Strings::Upper(text) : text);
    if (premium)
        infoText->SetColor(textPremiumColor);
}

void ArsenalInfoUI::ShowTiers()
{
    for (std::size_t index = 0; index < cardGroup.size(); ++index)
        arsenalTierButtonUIs[index]->Setup(ArsenalCards::Look(cardGroup[index]->itemId), index == selectedIndex);
    // The arrows stop at the ends of the family. With three tiers, index 0 offers only next, index
    // 1 both, and index 2 only previous.
    previousButton->SetActive(selectedIndex > 0);
    nextButton->SetActive(selectedIndex + 1 < cardGroup.size());
    const int tier = CardUtil::GetTier(cardData->itemId);
    veteranTitleText->SetText(tier == 0 ? Texts::arsenal::tier_info_level_0_title() : Texts::arsenal::veteran_token());
    const ArsenalTierButtonUI& shown = *arsenalTierButtonUIs[selectedIndex];
    tierIcon->SetActive(tier > 0);
    // Tier 3 shows the badge T3 here and T2 for the level below. Tier 1 shows only T1, and tier 0
    // neither.
    if (tier > 0)
        shown.ShowBadge(tierIcon, tierIconText, tier);
    // The level that a tier asks for is the level of the tier below it.
    levelIcon->SetActive(tier >= 2);
    if (tier >= 2)
        shown.ShowBadge(levelIcon, levelIconText, tier - 1);
}

void ArsenalInfoUI::ShowRequirements()
{
    const CardAttributeData& needs = *cardData->content.at;
    const AvatarData& avatar = *LocalPlayer::Avatar();

    const int attribute = CardUtil::GetAttributeRequirementValue(avatar, needs.ar);
    const std::string attributeName =
        LanguageManager::Instance()->GetTranslation("arsenal", "info_veteran_" + Strings::Lower(EnumName(needs.ar)));
    // Listed only when the card also asks for an avatar level above 1. An attribute of 15 against
    // a need of 20 starts the text with "15/20" and leaves the row without a tick.
    attributeRequirement->Setup(needs.av >= 1 && needs.lr > 1, attribute >= needs.av,
                                fmt::format("{}/{} {}", attribute, needs.av, Strings::Upper(attributeName)));
    attributeRequirement->Label()->SetColor(CardUtil::GetColorAttribute(needs.ar));

    beltRequirement->Setup(needs.lr > 1, avatar.content.lv >= needs.lr, Texts::arsenal::avatar_level_token(needs.lr));
    TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(needs.lr), beltImage);

    // A card without statistics is counted with a default record, so the row can still be filled.
    const int uses = cardData->content.st.value_or(CardStatisticData()).Uses(CardUtil::GetTier(cardData->itemId));
    usesRequirement->Setup(needs.mu > 0, uses >= needs.mu, Texts::arsenal::uses_token(uses, needs.mu));

    // A sufficient level is not enough for the tick: the tier below must be owned as well.
    levelRequirement->Setup(ArsenalRequirementUI::ListsCardLevel(needs.ml),
                            cardData->content.lv >= needs.ml && OwnsPreviousTier(),
                            Texts::arsenal::card_level_token(needs.ml));

    const std::array rows{attributeRequirement, beltRequirement, usesRequirement, levelRequirement};
    // Read after the four rows are set up, because each Setup decides whether its row is active.
    noRequirement->SetActive(std::ranges::none_of(rows, [](const auto& row) { return row->GetObject().IsActive(); }));
}

void ArsenalInfoUI::ShowButtons()
{
    const CardData& card = *cardData;
    const bool familyInHand = std::ranges::any_of(cardGroup, &CardData::hand);
    // An owned, valid card that is not in the hand, which is what the use, select and replace
    // buttons all require.
    const bool spare = card.inventory && !card.invalid && !card.hand;
    const bool otherTier = card.itemId != openedCard->itemId;

    // An unowned higher tier keeps its button in view with the price, but it can be pressed only
    // once the tier can be unlocked. The family's first tier is never sold here.
    tierUpgradeButton->SetActive(selectedIndex > 0 && !card.inventory);
    tierUpgradeButton->SetInteractable(card.tierUnlockble);
    tierUpgradeButton->Label()->SetText(Texts::arsenal::buy_upgrade_veteran_token(CardUtil::GetCardPriceLabel(card)));
    // Exchanges one tier for another of the same family. If T0 was opened from the hand and T1 is
    // spare, T1 offers this button.
    tierUseButton->SetActive(spare && familyInHand && otherTier);
    // During a swap, a tier is offered only if no tier of its family is in the hand and it is not
    // the one the screen was opened with.
    tierSelectButton->SetActive(spare && fromSwap && !familyInHand && otherTier);
    // Has to follow the use button's line, whose state it reads: outside a swap, a spare card
    // offers use or replace but not both.
    tierReplaceButton->SetActive(spare && !fromSwap && !tierUseButton->IsActive());
    activeImage->SetActive(card.hand && !fromSwap);
}

// Appears when the avatar does not qualify or the tier below is not owned. If both hold, the text
// names the missing tier.
void ArsenalInfoUI::ShowObstacle()
{
    const bool qualifies = MatchUtil::IsValidToUnlockble(*cardData, *LocalPlayer::Avatar());
    obstacleText->SetActive(!qualifies || !OwnsPreviousTier());
    obstacleText->SetText(OwnsPreviousTier() ? Texts::arsenal::veteran_requirement_invalid_card()
                                             : Texts::arsenal::previous_tier_token());
}

Routine ArsenalInfoUI::BuyCR()
{
    // When the purchase does not go through, the screen stays as it is and no event is raised.
    if (!co_await ArsenalCardActions::BuyTier(cardData))
        co_return;
    // cardData is a copy made before the purchase, so the tier is looked at again. The event
    // follows, when this screen already shows the new state.
    TierSelected(cardData->itemId);
    EventUtil::Arsenal::OnFinishBuyTier.Raise();
}

Routine ArsenalInfoUI::UseCR()
{
    // Puts the chosen tier in the place of the opened card, and closes only after the swap has
    // ended.
    co_await ArsenalCardActions::Swap(openedCard, cardData);
    CloseAction();
}

void ArsenalInfoUI::SwapAction()
{
    // Passes both the tile the screen came from and the chosen tier, which may differ from the
    // card on that tile. The event is raised before the screen closes, as in SelectAction.
    EventUtil::Arsenal::OnInfoSwapSelected.Raise(arsenalCardHolderUI, cardData);
    CloseAction();
}

void ArsenalInfoUI::SelectAction()
{
    EventUtil::Arsenal::OnInfoSelect.Raise(cardData);
    CloseAction();
}

void ArsenalInfoUI::OpenTierInfo()
{
    ShowModal<PopupTierInfo1Modal>()->Setup(Texts::arsenal::tier_info_title(), Texts::arsenal::tier_info_token());
}
}
