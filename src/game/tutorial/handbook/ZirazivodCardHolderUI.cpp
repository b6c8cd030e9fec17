/*
 * Builds a card's face inside a holder and lays locks, requirements, a counter and affinities over
 * it. Setup creates the face and shows the lock that the card itself has for the local avatar. The
 * other public calls then overwrite single marks, so they have to come after it. The card's own
 * lock and a page's override both end in the same tidying step, which derives the attributes
 * container from what is visible by then.
 */
#include "game/tutorial/handbook/ZirazivodCardHolderUI.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/cards/CardUI.hpp"
#include "game/combat/cards/CardUsesUI.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/cards/CardUtil.hpp"

namespace Ferrowind
{
DODU_COMPONENT(ZirazivodCardHolderUI);

void ZirazivodCardHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, cardHolder, counterHolder, unlockButton, fatigueValue, bonusValue, cardMenu);
    DODU_BIND(fields, lockedContainer, lockedImg, lockedVeteranInfo, lockedAttributesContainer, beltImage, attribText);
}

void ZirazivodCardHolderUI::Setup(const CardPtr& card, CardLayoutType layoutType)
{
    using enum CardLayoutType;
    const AvatarPtr avatar = LocalPlayer::Avatar();
    cardUI = CardUI::Create(cardHolder);
    cardUI->Setup(card).CardBuild(ClashUtil::CardAndBuild(*card, avatar, avatar, false));
    if (layoutType == ZirazivodAffinity || layoutType == ZirazivodCombatFatigue)
        cardUI->Affinity(true).ShowTier(false);
    unlockButton->SetActive(layoutType == ZirazivodUnlockCard);
    cardMenu->SetActive(layoutType == ZirazivodMenu);
    ShowOwnLock(*card);
}

void ZirazivodCardHolderUI::ShowOwnLock(const CardData& card)
{
    const CardAttributeData& needs = *card.content.at;
    const AvatarPtr avatar = LocalPlayer::Avatar();
    lockedContainer->SetActive(card.invalid);
    lockedImg->SetActive(!card.inventory);
    // The front of the group counts as the plain tier, so the mark shows on the others. The group
    // must not be empty, since front() would have nothing to return.
    lockedVeteranInfo->SetActive(CardUtil::GetCardGroup(card).front()->itemId != card.itemId);

    TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(needs.lr), beltImage);
    // A required level of 5 shows the belt to an avatar at level 4 and hides it from one at 5.
    // Without an avatar it stays hidden.
    beltImage->SetActive(avatar && needs.lr > avatar->content.lv);
    if (needs.ar != AttributeRequirement::None &&
        !AvatarUtil::CheckCardAttributeRequirement(needs.ar, needs.av, avatar.get()))
        ShowAttribute(needs.ar, needs.av);
    TidyRequirements();
}

void ZirazivodCardHolderUI::SetRequirement(bool lockedImgShow, int lvl, bool belt, AttributeRequirement attReq,
                                           int attValue)
{
    lockedContainer->SetActive(true);
    lockedImg->SetActive(lockedImgShow);
    // Level 0 still loads a sprite; only a negative one keeps what ShowOwnLock loaded. Whether the
    // belt is seen depends on the flag alone.
    if (lvl >= 0)
        TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(lvl), beltImage);
    beltImage->SetActive(belt);
    if (attReq != AttributeRequirement::None)
        ShowAttribute(attReq, attValue);
    TidyRequirements();
}

void ZirazivodCardHolderUI::ShowAttribute(AttributeRequirement attribute, int value)
{
    attribText->SetActive(true);
    attribText->SetText(Strings::Replace(CardUtil::GetReqAttributeLabel(attribute), "%s1", std::to_string(value)));
    attribText->SetColor(CardUtil::GetColorAttribute(attribute));
}

void ZirazivodCardHolderUI::TidyRequirements()
{
    // Reads the widgets rather than the card, so it has to run after both the belt and the text
    // have been set.
    lockedAttributesContainer->SetActive(beltImage->IsActive() || attribText->IsActive());
}

void ZirazivodCardHolderUI::SetUnlockInfo(std::string text, bool enabled)
{
    unlockButton->Label()->SetText(std::move(text));
    unlockButton->SetInteractable(enabled);
}

void ZirazivodCardHolderUI::SetAttributeAffinity(std::span<const Resolution> stances)
{
    OrderedMap<CardCategory, Resolution> table;
    // The first stance belongs to the first entry of cellOrder, and so on. A shorter list leaves
    // the remaining categories out of the table, and a longer one makes at() throw.
    for (std::size_t cell = 0; cell < stances.size(); ++cell)
        table[CardUI::cellOrder.at(cell)] = stances[cell];
    cardUI->SetAffinity(table);
}

void ZirazivodCardHolderUI::SetFatigueAndBonusInfo(const std::string& fatigue, const std::string& bonus)
{
    fatigueValue->SetActive(!fatigue.empty());
    fatigueValue->SetText(fatigue);
    bonusValue->SetActive(!bonus.empty());
    bonusValue->SetText(bonus);
}

void ZirazivodCardHolderUI::SetupCounter(bool infinity, int max)
{
    counterHolder->SetActive(true);
    counterHolder->Setup(infinity, max, max);
}
}
