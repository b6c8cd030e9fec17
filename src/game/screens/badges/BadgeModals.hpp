#pragma once

#include "game/popups/PopupBaseModal.hpp"
#include "game/screens/badges/BadgeWidgets.hpp"

namespace Ferrowind
{
/// A player's collection among all the badges there are. Its owner also arranges the slots here: closing the editor
/// saves them, and closing the whole dialog drops what was not saved.
class PopupBadge1Modal : public PopupBaseModal
{
public:
    /// `update` is told what the server holds after each attempt to save.
    void Setup(std::string userId, std::function<void(const PlayerBadges&)> update);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    Routine LoadCR(std::string userId);
    void BuildGroups();
    void TakeBadges(PlayerBadges badges);

    void OnFilterSelected(BadgeCategory chosen);
    void ApplyFilter();

    void ManagerAction();
    void SetEditorOpen(bool open);
    Routine SaveCR();
    void Choose(Ref<BadgeCardUI> card);
    void OnSlotSelected(Ref<BadgeCardUI> target);
    void OnRemoveSelected(Ref<BadgeCardUI> card);
    void ShowLook(const Ref<BadgeCardUI>& card) const;

    /// Null for a card of the collection.
    BadgeData* SlotOf(const Ref<BadgeCardUI>& card);
    bool IsSlot(const Ref<BadgeCardUI>& card) const { return std::ranges::count(badgeManageCards, card) > 0; }

    Ref<Widget> manageOpenButton;
    Ref<Widget> manageCloseButton;
    Ref<Widget> manageHolder;
    Ref<ScrollView> scrollHolder;
    Ref<Widget> contentHolder;
    Ref<Widget> emptyNote;
    Ref<Widget> filterHolder;
    Ref<BadgeFilterUI> ownerFilter;
    std::vector<Ref<BadgeFilterUI>> badgeFilters;
    std::vector<Ref<BadgeCardUI>> badgeManageCards;

    std::function<void(const PlayerBadges&)> updateCallback;
    std::vector<Ref<BadgeGroupUI>> badgeGroups;
    PlayerBadges saved;
    PlayerBadges edited;
    BadgeCategory category = BadgeCategory::All;
    bool all = true;      ///< Otherwise only held badges show.
    bool manager = false; ///< The editor is open.
    Ref<BadgeCardUI> swapCard;
};

/// One badge, large, with what it stands for.
class PopupBadge2Modal : public PopupBaseModal
{
public:
    void Setup(const std::string& id);

    void Describe(Fields& fields) override;

private:
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Image> badgeImage;
};

/// Announces a badge that a season has brought.
class PopupRankBadge1Modal : public PopupBadge2Modal
{
public:
    void Setup(const std::string& id, Action close);

    void Describe(Fields& fields) override;

private:
    void CloseAction() { CloseWith(closeCallback); }

    Action closeCallback;
};
}
