#pragma once

#include "engine/Api.hpp"
#include "records/BadgeData.hpp"

namespace Ferrowind
{
std::string BadgeTitle(const std::string& id);
std::string BadgeDescription(const std::string& id);

/// Loads a badge's picture, and shows the image once it has one.
void ShowBadgePicture(const std::string& id, const Ref<Image>& image);

/// One badge: its picture and count when it is held, else how to earn it. Its buttons raise `EventUtil::Badge` events,
/// and whoever hosts it chooses its look.
class BadgeCardUI : public Component
{
public:
    static constexpr auto templateAddress = "UI/Badge/BadgeCardUI.xml";

    /// A badge of the catalogue that the player lacks.
    void Setup(std::string badgeId);
    /// One that the player holds.
    void Setup(const BadgeData& badge);
    /// An empty slot.
    void ClearAction();

    const std::string& Id() const { return id; }
    /// Whether it shows a badge that the player holds.
    bool IsUser() const { return infoButton->IsActive(); }

    // The three looks. A card that is not enabled is dimmed.

    void Normal() { SetLook(true, {}); }
    /// While no card is chosen.
    void Swap(bool enable, bool remove);
    /// While one is: that one offers to cancel, and every other enabled card wobbles as a target.
    void Edit(bool enable, bool cancel);

    void Describe(Fields& fields) override;

private:
    struct Buttons
    {
        bool swap = false;
        bool remove = false;
        bool cancel = false;
        bool slot = false;
    };

    void SetLook(bool enable, Buttons buttons);
    Routine WobbleCR();

    void SelectAction();
    void SlotAction();
    void SwapAction();
    void RemoveAction();
    void CancelAction();

    Ref<Widget> lockedGroup;
    Ref<Image> lockedImage;
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Image> badgeImage;
    Ref<Text> countText;
    Ref<Widget> emptyIcon;
    Ref<Widget> infoButton;
    Ref<Widget> swapButton;
    Ref<Widget> removeButton;
    Ref<Widget> cancelButton;
    Ref<Widget> slotButton;

    std::string id;
    RoutineHandle wobble;
};

/// Puts the installed badges on a row of cards, slot by slot. A slot whose badge is not held is left empty.
void LayOutSlots(const PlayerBadges& badges, const std::vector<Ref<BadgeCardUI>>& slots);

/// One tab of the collection.
class BadgeFilterUI : public Component
{
public:
    static constexpr auto templateAddress = "UI/Badge/BadgeFilterUI.xml";

    void Setup(BadgeCategory value);
    BadgeCategory Category() const { return category; }
    void SetSelected(bool selected) { GetComponent<Toggle>()->SetOnQuietly(selected); }

    void Describe(Fields& fields) override;

private:
    void SelectAction();

    BadgeCategory category{};
};

/// The cards of one category, under its title.
class BadgeGroupUI : public Component
{
public:
    static constexpr auto templateAddress = "UI/Badge/BadgeGroupUI.xml";

    /// Makes a card for each entry of the catalogue that is of this category.
    void Setup(std::vector<BadgeInfoData> catalogue, BadgeCategory value);

    /// Shows that badge as held, if it is of this group.
    void Verify(const BadgeData& badge);

    /// Shows every card, or only those that are held; tells whether any is left.
    bool ShowCards(bool all);

    BadgeCategory Category() const { return category; }
    const std::vector<Ref<BadgeCardUI>>& BadgeCards() const { return badgeCards; }

    void Describe(Fields& fields) override;

private:
    Ref<Text> titleText;
    Ref<Widget> titleLeftImage;
    Ref<Widget> titleRightImage;
    Ref<Widget> contentHolder;
    Color conquestBackgroundColor;
    Color conquestTitleColor;

    BadgeCategory category{};
    std::vector<Ref<BadgeCardUI>> badgeCards;
};
}
