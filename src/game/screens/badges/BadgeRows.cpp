/*
 * Loads a player's installed badges and shows them in a row, on the profile as full cards and in
 * the lobby as pictures only.
 */
#include "game/screens/badges/BadgeRows.hpp"

#include "game/core/EventUtil.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/screens/badges/BadgeModals.hpp"
#include "game/social/BadgeManager.hpp"

namespace Ferrowind
{
DODU_COMPONENT(BadgeUI);

void BadgeUI::Describe(Fields& fields)
{
    DODU_BIND(fields, badgeCardUIs);
    DODU_HANDLERS(fields, BadgeManageAction);
}

void BadgeUI::OnCreate()
{
    EventUtil::Badge::BadgeCardSelected.Subscribe(
        this, [](const Ref<BadgeCardUI>& card) { ShowModal<PopupBadge2Modal>()->Setup(card->Id()); });
}

void BadgeUI::Setup(std::string playerId)
{
    userId = std::move(playerId);
    StartTask(LoadCR());
}

Routine BadgeUI::LoadCR()
{
    // A failed load leaves the cards as they were.
    if (const auto badges = co_await BadgeManager::GetAvaliableBadges(userId))
        SetBadges(*badges);
}

void BadgeUI::SetBadges(const PlayerBadges& badges)
{
    LayOutSlots(badges, badgeCardUIs);
}

void BadgeUI::BadgeManageAction()
{
    // After a save the dialog hands back the badges, so the row is redrawn without another load.
    ShowModal<PopupBadge1Modal>()->Setup(userId, Guard([this](const PlayerBadges& badges) { SetBadges(badges); }));
}

DODU_COMPONENT(BadgesLobbyUI);

Routine BadgesLobbyUI::Setup(std::string userId)
{
    const PlayerBadges badges = (co_await BadgeManager::GetAvaliableBadges(userId)).value_or(PlayerBadges());
    // The shorter list sets the limit: three images and five installed badges show the first
    // three. Empty slots are skipped and their images left untouched.
    for (std::size_t slot = 0; slot < std::min(badgeImages.size(), badges.bis.size()); ++slot)
        if (badges.bis[slot].n != BadgeData::none)
            ShowBadgePicture(badges.bis[slot].n, badgeImages[slot]);
}
}
