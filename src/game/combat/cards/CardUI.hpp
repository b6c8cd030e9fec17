#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/CardData.hpp"
#include "records/OrderedMap.hpp"

namespace Ferrowind
{
/// The face of one card, 280 by 400 units, wherever the game shows one. Scale it to make it larger or smaller.
///
///     CardUI::Create(parent)->Setup(card).Affinity(true).CardBuild(build);
class CardUI : public UIBase
{
public:
    static constexpr auto templateAddress = "UI/Card/CardUI.xml";

    /// The stances in the order of the affinity table's cells.
    static constexpr std::array cellOrder = {CardCategory::Offensive, CardCategory::Battle, CardCategory::Finalization,
                                             CardCategory::Control, CardCategory::Defensive};

    /// A blank face in the middle of `parent`.
    static Ref<CardUI> Create(const Ref<Object>& parent);

    /// The name of a stance's glyph in the icon font.
    static const char* StanceIcon(CardCategory category);

    /// Call it once for a face. The picture follows in the next frame.
    CardUI& Setup(CardPtr card);

    /// Shows the card's power, plus `extra`, and the level that it is capped at.
    CardUI& CardBuild(float cardBuild, int extra = 0);

    /// The table starts hidden.
    CardUI& Affinity(bool show);
    CardUI& ShowTier(bool show);

    /// Marks the cells that the table names, and leaves the others.
    void SetAffinity(const OrderedMap<CardCategory, Resolution>& resolutionTable);

    const CardPtr& GetCardData() const { return cardData; }
    float CBuild() const { return cBuild; }
    Color AttribColor() const { return colorFrameImage->GetColor(); }
    const std::string& TypeText() const { return typeText->GetText(); }

    // Parts that others point at or animate.
    const Ref<Text>& EnergyConsumedText() const { return energyConsumedText; }
    const Ref<Text>& EnergyDrainedText() const { return energyDrainedText; }
    const Ref<Text>& CardBuildText() const { return cardBuildText; }
    const Ref<Icon>& AffinityImage() const { return affinityImage; }
    const Ref<Widget>& AffinityGlowImage() const { return affinityGlowImage; }
    const Ref<Icon>& StanceImage(CardCategory category) const;
    const Ref<Widget>& VfxUp() const { return vfxUp; }
    const Ref<Widget>& VfxDown() const { return vfxDown; }

    void Describe(Fields& fields) override;

private:
    void ShowStance();
    void ShowLevel();
    void ShowFrame();
    bool IsPremium() const { return cardData->content.pm == 1; }

    Ref<Text> nameText;
    Ref<Text> typeText;
    Ref<Text> energyConsumedText;
    Ref<Text> energyDrainedText;
    Ref<Text> cardBuildText;
    Ref<Widget> levelTextContainer;
    Ref<Text> levelText;
    std::vector<Ref<Widget>> starImages;
    Ref<Widget> colorFrameImage;
    Ref<Widget> pictureGlow;
    Ref<Widget> normalFrameImage;
    Ref<Widget> premiumFrameImage;
    Ref<Image> cardImage;
    Ref<Widget> tierImage;
    Ref<Text> tierText;
    Ref<Widget> positionImage;
    Ref<Icon> affinityImage;
    Ref<Widget> affinityGlowImage;
    Ref<Widget> affinityTable;
    std::vector<Ref<Icon>> stanceImages;
    std::vector<Ref<Icon>> stanceMarks; ///< The arrows that say without colour who has the edge.
    Ref<Widget> vfxUp;
    Ref<Widget> vfxDown;

    Color premiumStanceAndStarsLevelColor;
    Color stanceWinColor;
    Color stanceLoseColor;
    Color stanceAttributeColor;
    Color stanceTieColor;
    Color capColor;
    std::vector<Color> tierColors; ///< From the first tier with a badge.

    CardPtr cardData;
    float cBuild = 0;
};

/// Shows a position icon upright for `Top` and upside down for `Bottom`, and hides it for `All`.
void ShowPosition(Widget& icon, Position position);
}
