/*
 * Shows one card as a tile and builds its costly face only while the tile is on or near the
 * screen. Setup stores what to show, the late update creates or destroys the face by position, and
 * building it fills in the lock, buttons, experience and uses. These parts read one cached card,
 * which a refresh drops so that new data is fetched. Clicks change nothing here but are raised as
 * events that carry the tile.
 */
#include "game/arsenal/cards/ArsenalCardHolderUI.hpp"

#include "base/Strings.hpp"
#include "engine/time/Time.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/cards/CardUI.hpp"
#include "game/combat/cards/CardUsesUI.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/match/cards/CardVerification.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/arsenal.hpp"

namespace Ferrowind
{
namespace
{
/// How far beyond the screen a tile keeps its face.
constexpr float bandMargin = 400;

/// A face costs a good part of a frame, so tiles that are not yet on the screen take turns to make theirs.
constexpr int facesAheadPerFrame = 1;

bool MayMakeFaceAhead()
{
    // Static, so all tiles share one allowance; the first call in a new frame resets it.
    static std::int64_t frame = -1;
    static int made = 0;
    if (std::exchange(frame, Time::Frame()) != frame)
        made = 0;
    // Asking uses up a turn. With a limit of 1, the first call in a frame compares 0 with 1 and
    // gives true, the second compares 1 with 1 and gives false.
    return made++ < facesAheadPerFrame;
}
}

DODU_COMPONENT(ArsenalCardHolderUI);

void ArsenalCardHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, content, cardHolder, selectImage, selectButton, uses, badges, stanceImage, fixFrameImage);
    DODU_BIND(fields, lockedContainer, lockedImg, lockedVeteranInfo, lockedAttributesContainer, beltImage, attribText);
    DODU_BIND(fields, experience, progressBarImage, maxLevelText, upgradeButton, unlockButton, buyButton);
    DODU_HANDLERS(fields, SelectAction, UpdateCardLevelAction, BuyCardAction);
}

Ref<ArsenalCardHolderUI> ArsenalCardHolderUI::Create(const Ref<Object>& parent)
{
    const Template source = Content::Current().LoadTemplate("UI/_Screen/Arsenal/ArsenalCardHolderUI.xml");
    return source.Instantiate<ArsenalCardHolderUI>(parent);
}

void ArsenalCardHolderUI::Setup(std::string itemId, CardLayoutType layout, bool stance)
{
    id = std::move(itemId);
    layoutType = layout;
    marksHand = stance;
    selectButton->SetName("Card " + id);
    selectButton->SetActive(layout != CardLayoutType::ArsenalInfo);
    // On a new tile there is no face yet, so this only clears the cache, and OnLateUpdate builds
    // the face once the tile is near enough.
    Refresh();
}

void ArsenalCardHolderUI::Refresh()
{
    cardToUse = nullptr;
    // A tile without a face needs no work now: the emptied cache makes it fetch fresh data when
    // its face is next built.
    if (!cardUI)
        return;
    DestroyCard();
    SetCard();
}

// Looks the card up on first use and then keeps it. The result refers to the cache field itself,
// which Refresh empties, so code that runs on across a refresh needs its own copy of the CardPtr.
const CardPtr& ArsenalCardHolderUI::Card()
{
    if (!cardToUse)
        cardToUse = ArsenalCards::Look(id);
    return cardToUse;
}

void ArsenalCardHolderUI::OnLateUpdate()
{
    // Measured from the middle of the screen on each axis. On a screen 1000 wide the band ends at
    // 500 + 400 = 900, and a tile 200 wide counts as on the screen below 600. At 650 it waits for
    // its turn, and at 950 it loses its face.
    const Vec2 fromMiddle = glm::abs(GetWidget().CanvasPosition() - Display::Size() / 2.f);
    const bool inBand = glm::all(glm::lessThan(fromMiddle, Display::Size() / 2.f + bandMargin));
    const bool onScreen = glm::all(glm::lessThan(fromMiddle, (Display::Size() + GetWidget().LocalRect().Size()) / 2.f));
    // MayMakeFaceAhead stands last because calling it spends the frame's turn; tiles on the
    // screen, and those that need no face, never reach it.
    if (inBand && !cardUI && !id.empty() && (onScreen || MayMakeFaceAhead()))
        SetCard();
    else if (!inBand && cardUI)
        DestroyCard();
}

void ArsenalCardHolderUI::DestroyCard()
{
    // Needs an existing face. The field is emptied first, and the face is hidden before it is
    // destroyed, so it disappears at once even if the object itself goes later.
    const Ref<CardUI> face = std::exchange(cardUI, nullptr);
    face->SetActive(false);
    face->DestroyObject();
    content->SetActive(false);
}

void ArsenalCardHolderUI::SetCard()
{
    // Card() also fills cardToUse, which the Show methods below dereference without a check, so
    // this call must come before them.
    CardData& card = *Card();
    const AvatarPtr avatar = LocalPlayer::Avatar();
    content->SetActive(true);
    cardUI = CardUI::Create(cardHolder);
    cardUI->Setup(cardToUse).Affinity(true).CardBuild(ClashUtil::CardAndBuild(card, avatar, avatar, false));

    const bool unlockable = MatchUtil::IsValidToUnlockble(card, *avatar);
    stanceImage->SetActive(marksHand && card.hand);
    fixFrameImage->SetActive(card.fix && layoutType != CardLayoutType::ArsenalInfo);
    badges->Show({.invalid = card.hand && card.invalid, .tierUpgrade = ArsenalCards::CanPromote(card)});
    ShowLock(unlockable);
    ShowButtons(unlockable);
    ShowExperience();
    ShowUses();
}

void ArsenalCardHolderUI::ShowLock(bool unlockable)
{
    const CardData& card = *cardToUse;
    lockedContainer->SetActive(card.invalid);
    if (!card.invalid)
        return;
    lockedImg->SetActive(!card.inventory);
    // Shown only for a card that cannot be unlocked and is not the first of its group; the group
    // must not be empty.
    lockedVeteranInfo->SetActive(!unlockable && CardUtil::GetCardGroup(card).front()->itemId != id);

    const CardAttributeData& needs = *card.content.at;
    const AvatarPtr avatar = LocalPlayer::Avatar();
    // The required level itself is enough: a card that needs 5 is barred to an avatar of level 4
    // but not to one of level 5.
    const bool lacksBelt = needs.lr > avatar->content.lv;
    const bool lacksAttribute = needs.ar != AttributeRequirement::None &&
                                !AvatarUtil::CheckCardAttributeRequirement(needs.ar, needs.av, avatar.get());
    lockedAttributesContainer->SetActive(!unlockable && (lacksBelt || lacksAttribute));
    beltImage->SetActive(lacksBelt);
    if (lacksBelt)
        TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(needs.lr), beltImage);
    attribText->SetActive(lacksAttribute);
    attribText->SetText(Strings::Replace(CardUtil::GetReqAttributeLabel(card), "%s1", std::to_string(needs.av)));
    attribText->SetColor(CardUtil::GetColorAttribute(needs.ar));
}

void ArsenalCardHolderUI::ShowButtons(bool unlockable)
{
    const CardData& card = *cardToUse;
    const bool offers = layoutType == CardLayoutType::Arsenal || layoutType == CardLayoutType::ArsenalSwap;
    const auto offer = [&](Button& button, const char* currency, TextToken label) {
        // A button appears only for a card that is not owned, has no level waiting and has a price
        // in that button's currency. If the card cannot be unlocked yet, the button stays visible
        // but does not react.
        button.SetActive(offers && !card.upgrade && !card.inventory && card.virtualCurrencyPrices.contains(currency));
        button.SetInteractable(unlockable);
        button.Label()->SetText(label(CardUtil::GetCardPriceLabel(card)));
    };
    upgradeButton->SetActive(offers && card.upgrade);
    offer(*unlockButton, CurrencyCode::pdd, Texts::arsenal::unlock_card_token);
    offer(*buyButton, CurrencyCode::token, Texts::arsenal::buy_card_token);
}

void ArsenalCardHolderUI::ShowExperience()
{
    // The buttons take the bar's place.
    const CardData& card = *cardToUse;
    experience->SetActive(layoutType == CardLayoutType::Arsenal && card.inventory && !card.upgrade);
    const bool atTop = ArsenalCards::IsAtTopLevel(card);
    progressBarImage->SetActive(!atTop);
    // Experience can go past what the level needs, so the value is limited: 1.2 is drawn as a full
    // bar.
    progressBarImage->SetValue(std::clamp(CardUtil::GetXPPercent(card), 0.f, 1.f));
    maxLevelText->SetText(atTop ? Texts::arsenal::max_lvl_token()
                                : fmt::format("{} / {}", card.content.xp, CardUtil::GetXP(card)));
}

void ArsenalCardHolderUI::ShowUses()
{
    // Hidden first, so that the early return, or a card not found in the hand, leaves it hidden.
    uses->SetActive(false);
    if (layoutType != CardLayoutType::Arsenal || !cardToUse->hand)
        return;

    // A card's uses depend on the other cards of its hand.
    const CardAttributeData& place = *cardToUse->content.at;
    // The counting works on clones, so the shared cards of the hand keep their own values. The
    // result must therefore be read from the clone found by id, not from cardToUse.
    const CardList hand =
        CardUtil::UpdateMaxRepeatCard(CardUtil::Clone(ArsenalCards::Hand(place.st, place.ps)), place.ps);
    if (const CardPtr counted = CardUtil::Find(hand, id))
    {
        uses->SetActive(true);
        uses->Setup(*counted);
    }
}

void ArsenalCardHolderUI::SelectAction()
{
    EventUtil::Arsenal::OnCardSelected.Raise(this);
}

void ArsenalCardHolderUI::UpdateCardLevelAction()
{
    // ArsenalUI answers by running LevelUp on this tile's card and refreshes the tiles if it
    // succeeds.
    EventUtil::Arsenal::OnUpdateCardLevel.Raise(this);
}

void ArsenalCardHolderUI::BuyCardAction()
{
    // Carries no price or currency: the Unlock action that ArsenalUI starts works both out from
    // the card.
    EventUtil::Arsenal::OnBuyCard.Raise(this);
}
}
