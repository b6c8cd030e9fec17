/*
 * Builds the rows of a ranking board and opens a player's profile from a row's menu.
 * `GenerateRank` empties the list, makes the rows, subscribes to each one's menu event and returns
 * them, so that the caller can add match counts and pictures. A chosen row travels from the row's
 * event to the menu and on into a `ProfileRequest`, together with the return screen set by
 * `SetReturn`.
 */
#include "game/screens/rank/RankListUI.hpp"

#include "engine/ui/ScrollView.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/profile/ProfileRequest.hpp"
#include "records/Season.hpp"
#include "texts/rank.hpp"

namespace Ferrowind
{
DODU_COMPONENT(RankInfoUI);
DODU_COMPONENT(RankPopupMenuUI);
DODU_COMPONENT(RankListUI);

void RankInfoUI::Describe(Fields& fields)
{
    DODU_BIND(fields, userNameText, avatarNameText, levelText, pointsText, rankText, matchesText, winsText);
    DODU_BIND(fields, submissionsText, penaltiesText, medals, backgroundUser, picture, avatarImage, beltImage, flag);
    DODU_BIND(fields, popupMenuPos);
    DODU_HANDLERS(fields, PopupAction);
}

void RankInfoUI::Setup(const RankAvatarData& row, bool user)
{
    // Kept because `ShowMatches` and `LoadPictureCR` read it later; both need `Setup` first.
    rankData = row;
    GetObject().SetName(fmt::format("Row {}", row.rank));
    backgroundUser->SetActive(user);
    userNameText->SetText(Literal(row.userName));
    avatarNameText->SetText(Literal(row.avatarName));
    levelText->SetText(Texts::rank::lvl_token(row.avatarLevel));
    pointsText->SetText(std::to_string(row.score));
    rankText->SetText(fmt::format("#{}", row.rank));
    winsText->SetText(std::to_string(row.statistics.Wins()));
    submissionsText->SetText(std::to_string(row.statistics.statisticSubmition));
    penaltiesText->SetText(std::to_string(row.statistics.statisticPenalties));
    // Rank 1 takes medal 0. Ranks below 1 or beyond the medals get none. Medals are only switched
    // on here, so a row is meant to be set up once.
    if (row.rank >= 1 && row.rank <= std::ssize(medals))
        medals[row.rank - 1]->SetActive(true);

    TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(row.avatarLevel), beltImage);
    TextureUtil::ShowFlag(row.country, flag);
}

void RankInfoUI::ShowMatches(int allowed) const
{
    matchesText->SetText(fmt::format("{}/{}", rankData.matches, allowed));
}

Routine RankInfoUI::LoadPictureCR()
{
    // Without a texture the picture is hidden and `avatarImage` shows instead.
    const TexturePtr texture = co_await AvatarManager::GetAvatarPictureCR(rankData.avatarId);
    picture->SetTexture(texture);
    picture->SetActive(texture != nullptr);
    avatarImage->SetActive(texture == nullptr);
}

void RankPopupMenuUI::Describe(Fields& fields)
{
    DODU_BIND(fields, menu);
    DODU_HANDLERS(fields, ProfileAction, CloseAction);
}

// Moves the menu to the given point, then keeps it inside the widget's height. With a widget 1000
// high and a menu of 400, `reach` is 300, so a Y of 450 becomes 300.
void RankPopupMenuUI::Place(Vec2 position) const
{
    menu->SetCanvasPosition(position);
    // A menu taller than the widget gets a reach of 0 and sits at Y 0; a negative reach would give
    // `clamp` reversed bounds.
    const float reach = std::max((GetWidget().Height() - menu->Height()) / 2, 0.0f);
    menu->SetY(std::clamp(menu->Y(), -reach, reach));
}

void RankPopupMenuUI::ProfileAction()
{
    OnProfile.Raise();
    CloseAction();
}

void RankListUI::Describe(Fields& fields)
{
    DODU_BIND(fields, scrollView, contentContainer, rowTemplate, separatorTemplate, rankPopupMenu);
}

// Read when a profile is opened, so it affects rows that are already listed.
void RankListUI::SetReturn(Screen screen, Value parameter)
{
    back = screen;
    backParameter = std::move(parameter);
}

void RankListUI::ClearRank() const
{
    contentContainer->DestroyChildren();
    scrollView->SetOffset(0);
}

std::vector<Ref<RankInfoUI>> RankListUI::GenerateRank(const RankData& board)
{
    ClearRank();
    std::vector<Ref<RankInfoUI>> rows;
    const auto add = [&](const RankAvatarData& data) {
        const Ref<RankInfoUI> row = rows.emplace_back(rowTemplate.Instantiate<RankInfoUI>(contentContainer));
        // Compares avatars, not players, so another avatar of the same player is not highlighted.
        row->Setup(data, data.avatarId == AvatarManager::Instance()->CurrentAvatar()->characterId);
        row->OnPopupMenu.Subscribe(this, [this](const RankAvatarData& chosen, Vec2 at) { OnPopupMenu(chosen, at); });
    };
    // The current avatar's row goes on top, set apart by a separator, and may appear again at its
    // place in the list. With an empty list it is left out too.
    if (board.current && !board.list.empty())
    {
        add(*board.current);
        separatorTemplate.Instantiate(contentContainer);
    }
    // The smaller of the two counts keeps the loop within a list shorter than a page.
    std::for_each_n(board.list.begin(), std::min<std::size_t>(board.list.size(), Boards::pageSize), add);
    return rows;
}

void RankListUI::OnPopupMenu(const RankAvatarData& row, Vec2 position)
{
    // Placed under this object and not among the rows, so `ClearRank` does not remove it with
    // them.
    const Ref<RankPopupMenuUI> menu = rankPopupMenu.Instantiate<RankPopupMenuUI>(GetObject());
    menu->Place(position);
    // Captures a copy of the row, because the handler runs after this call has returned.
    menu->OnProfile.Subscribe(this, [this, row] { StartTask(SetProfile(row)); });
}

// Takes the row by value, so that it lasts through the wait.
Routine RankListUI::SetProfile(RankAvatarData row)
{
    const ProfileRequest request{.id = row.userId,
                                 .displayName = row.userName,
                                 .avatarId = row.avatarId,
                                 .back = back,
                                 .country = row.country,
                                 .parameters = backParameter};
    if (!co_await OpenProfile(request))
        Popups::ShowError(Texts::rank::fail_open_profile());
}
}
