#pragma once

#include "engine/Api.hpp"
#include "game/core/Screen.hpp"
#include "game/core/Value.hpp"
#include "records/RankData.hpp"

// The table of a season's board or of an event's ranking.
namespace Ferrowind
{
/// One avatar's row.
class RankInfoUI : public Component
{
public:
    /// `user` marks the player's own avatar.
    void Setup(const RankAvatarData& row, bool user);
    /// Only an event's row has a place for this.
    void ShowMatches(int allowed) const;
    Routine LoadPictureCR();

    /// With the place on the canvas at which the menu opens.
    Event<RankAvatarData, Vec2> OnPopupMenu;

    void Describe(Fields& fields) override;

private:
    void PopupAction() { OnPopupMenu.Raise(rankData, popupMenuPos->CanvasPosition()); }

    Ref<Text> userNameText;
    Ref<Text> avatarNameText;
    Ref<Text> levelText;
    Ref<Text> pointsText;
    Ref<Text> rankText;
    Ref<Text> matchesText;
    Ref<Text> winsText;
    Ref<Text> submissionsText;
    Ref<Text> penaltiesText;
    std::vector<Ref<Widget>> medals; ///< Behind the first three places.
    Ref<Widget> backgroundUser;
    Ref<Image> picture;
    Ref<Image> avatarImage;
    Ref<Image> beltImage;
    Ref<Image> flag;
    Ref<Widget> popupMenuPos;
    RankAvatarData rankData;
};

/// What can be done with a row. It covers the table, so that a tap beside it closes it.
class RankPopupMenuUI : public Component
{
public:
    /// As near to that place on the canvas as keeps it inside the table.
    void Place(Vec2 position) const;

    Event<> OnProfile;

    void Describe(Fields& fields) override;

private:
    void ProfileAction();
    void CloseAction() { DestroyObject(); }

    Ref<Widget> menu;
};

/// Lists a board, led by the current avatar's own row, and opens the profile of whoever is chosen.
class RankListUI : public Component
{
public:
    /// Where such a profile's back button leads.
    void SetReturn(Screen screen, Value parameter = {});

    void ClearRank() const;
    /// Takes the place of what was listed. The rows are still without their pictures.
    std::vector<Ref<RankInfoUI>> GenerateRank(const RankData& board);

    void Describe(Fields& fields) override;

private:
    void OnPopupMenu(const RankAvatarData& row, Vec2 position);
    Routine SetProfile(RankAvatarData row);

    Ref<ScrollView> scrollView;
    Ref<Widget> contentContainer;
    Template rowTemplate;
    /// Sets the current avatar's own row apart from the board that it leads, which lists that avatar again in its
    /// place.
    Template separatorTemplate;
    Template rankPopupMenu;
    Screen back = Screen::RankScreen;
    Value backParameter;
};
}
