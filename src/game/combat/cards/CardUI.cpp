/*
 * Fills the widgets of a card template from the card's data. Setup stores the card first, because
 * the private Show methods and IsPremium read it without a check, and then writes texts, stance,
 * level, tier and frame in one go, while the picture loads in a task. The chained calls return the
 * same face and refine it afterwards. Stances are found by their place in `cellOrder`, which ties
 * the glyphs, the cells and the arrows together.
 */
#include "game/combat/cards/CardUI.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/match/cards/CardUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr int firstStarLevel = 9;
constexpr int secondStarLevel = 51;
constexpr float idleCellAlpha = 0.5f;

std::size_t CellOf(CardCategory category)
{
    // A category that is not in `cellOrder` gives its size, 5, which makes the at() calls on the
    // five glyphs throw instead of showing a wrong one.
    return std::ranges::find(CardUI::cellOrder, category) - CardUI::cellOrder.begin();
}
}

DODU_COMPONENT(CardUI);

void CardUI::Describe(Fields& fields)
{
    DODU_BIND(fields, nameText, typeText, energyConsumedText, energyDrainedText, cardBuildText, levelTextContainer,
              levelText, starImages, colorFrameImage, pictureGlow, normalFrameImage, premiumFrameImage, cardImage,
              tierImage, tierText, positionImage, affinityImage, affinityGlowImage, affinityTable, stanceImages,
              stanceMarks, vfxUp, vfxDown);
    DODU_SETTINGS(fields, premiumStanceAndStarsLevelColor, stanceWinColor, stanceLoseColor, stanceAttributeColor,
                  stanceTieColor, capColor, tierColors);
}

Ref<CardUI> CardUI::Create(const Ref<Object>& parent)
{
    return ContentUtil::Instantiate<CardUI>(templateAddress, parent);
}

const char* CardUI::StanceIcon(CardCategory category)
{
    // These follow `cellOrder`, so Offensive gets the bolt and Defensive the shield. Change both
    // together, along with the order of the cells in the template.
    constexpr std::array icons = {"bolt", "swap_horiz", "whatshot", "lock", "shield"};
    return icons.at(CellOf(category));
}

const Ref<Icon>& CardUI::StanceImage(CardCategory category) const
{
    return stanceImages.at(CellOf(category));
}

CardUI& CardUI::Setup(CardPtr card)
{
    // The card and its attributes must not be null, since everything below reads them directly.
    cardData = std::move(card);
    const CardAttributeData& attributes = *cardData->content.at;
    nameText->SetToken("cards.title_" + cardData->displayName);
    typeText->SetText(Strings::Upper(CardUtil::GetCardTypeLabel(*cardData)));
    energyConsumedText->SetText(Numbers::ToText(attributes.ec));
    energyDrainedText->SetText(Numbers::ToText(attributes.ed));
    ShowPosition(*positionImage, attributes.ps);
    ShowStance();
    ShowLevel();
    ShowTier(true);
    ShowFrame();
    StartTask(TextureUtil::LoadCardSprite("CARD_ID_" + cardData->displayName, cardImage));
    return *this;
}

void CardUI::ShowStance()
{
    // A card without a category keeps the icon that the template came with.
    if (const auto category = CardUtil::GetCategory(cardData->content.at->tp))
        affinityImage->SetIcon(StanceIcon(*category));
    if (IsPremium())
        affinityImage->SetColor(premiumStanceAndStarsLevelColor);
    SetAffinity(CardUtil::GetResolutionTable(*cardData));
}

void CardUI::ShowLevel()
{
    const int level = cardData->content.lv;
    levelText->SetText(CardUtil::GetCardLevelLabel(*cardData));
    // Exactly one of the three shows: level 8 has its number, 9 to 50 the first star, and 51
    // upwards the second star alone.
    levelTextContainer->SetActive(level < firstStarLevel);
    starImages.at(0)->SetActive(level >= firstStarLevel && level < secondStarLevel);
    starImages.at(1)->SetActive(level >= secondStarLevel);
    // A plain card keeps the template's colours. Nothing here puts them back after a premium card,
    // so a face takes one Setup only.
    if (!IsPremium())
        return;
    levelText->SetColor(premiumStanceAndStarsLevelColor);
    levelTextContainer->Shape().line = premiumStanceAndStarsLevelColor;
    for (const Ref<Widget>& star : starImages)
        star->SetColor(premiumStanceAndStarsLevelColor);
}

void CardUI::ShowFrame()
{
    normalFrameImage->SetActive(!IsPremium());
    premiumFrameImage->SetActive(IsPremium());
    const Color color = CardUtil::GetColorAttribute(cardData->content.at->at);
    // AttribColor() reads the colour back from this frame, so it also serves as the place where
    // the colour is kept.
    colorFrameImage->SetColor(color);
    pictureGlow->SetTint(color);
    cardBuildText->SetColor(color);
}

CardUI& CardUI::CardBuild(float cardBuild, int extra)
{
    // CBuild() gives back the value without `extra`, which counts for the text alone.
    cBuild = cardBuild;
    cardBuildText->SetText(CardUtil::GetBase1000CardBuild(cardBuild, extra));
    cardBuildText->SetActive(true);
    // This replaces the label and perhaps the colour that ShowLevel wrote, so CardBuild has to
    // come after Setup. On a blank face the power is still shown.
    if (cardData && cardData->cp)
    {
        levelText->SetText(CardUtil::GetCardLevelCapedLabel(*cardData));
        levelText->SetColor(capColor);
    }
    return *this;
}

CardUI& CardUI::Affinity(bool show)
{
    affinityTable->SetActive(show);
    return *this;
}

CardUI& CardUI::ShowTier(bool show)
{
    const int tier = cardData ? CardUtil::GetTier(cardData->itemId) : 0;
    // Tiers count from 1 and the colours from 0, so tier 2 takes `tierColors[1]` and reads "T2".
    // Tier 0, which a blank face gets, and tiers beyond the list have no badge, whatever `show`
    // says.
    const bool hasBadge = tier >= 1 && tier <= std::ssize(tierColors);
    tierImage->SetActive(show && hasBadge);
    if (hasBadge)
    {
        tierImage->SetColor(tierColors[tier - 1]);
        tierText->SetText(fmt::format("T{}", tier));
    }
    return *this;
}

void CardUI::SetAffinity(const OrderedMap<CardCategory, Resolution>& resolutionTable)
{
    for (const auto& [category, resolution] : resolutionTable)
    {
        Icon& cell = *StanceImage(category);
        Icon& mark = *stanceMarks.at(CellOf(category));
        // Ties and cells without a result are dimmed. Attributes stays at full strength with a
        // colour of its own, but gets no arrow, as neither side has won.
        const bool isIdle = resolution == Resolution::Tie || resolution == Resolution::None;
        cell.SetAlpha(isIdle ? idleCellAlpha : 1);
        mark.SetActive(resolution == Resolution::Win || resolution == Resolution::Lose);
        mark.SetIcon(resolution == Resolution::Win ? "arrow_drop_up" : "arrow_drop_down");
        switch (resolution)
        {
        case Resolution::Win: cell.Shape().fill = stanceWinColor; break;
        case Resolution::Lose: cell.Shape().fill = stanceLoseColor; break;
        case Resolution::Attributes: cell.Shape().fill = stanceAttributeColor; break;
        case Resolution::Tie: cell.Shape().fill = stanceTieColor; break;
        // The fill stays as it was, so here only the dimming and the missing arrow tell.
        case Resolution::None: break;
        }
    }
}

void ShowPosition(Widget& icon, Position position)
{
    icon.SetActive(position != Position::All);
    // A negative height mirrors the icon. The whole scale is overwritten, so a size given to the
    // icon by its scale is lost.
    icon.SetLocalScale({1, position == Position::Bottom ? -1 : 1, 1});
}
}
