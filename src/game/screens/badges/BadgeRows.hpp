#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
class BadgeCardUI;
struct PlayerBadges;

/// The installed badges on a profile, with the way into the whole collection. While it lives, a tap on any held badge
/// opens that badge's dialog.
class BadgeUI : public Component
{
public:
    void Setup(std::string playerId);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    Routine LoadCR();
    void SetBadges(const PlayerBadges& badges);
    void BadgeManageAction();

    std::vector<Ref<BadgeCardUI>> badgeCardUIs;
    std::string userId;
};

/// The first installed badges of a fighter in the lobby.
class BadgesLobbyUI : public Component
{
public:
    /// After a failure the row stays empty.
    Routine Setup(std::string userId);

    void Describe(Fields& fields) override { DODU_BIND(fields, badgeImages); }

private:
    std::vector<Ref<Image>> badgeImages;
};
}
