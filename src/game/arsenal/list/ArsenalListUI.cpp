/*
 * Fills the scrolling list with a group per situation, and each group with a tile per card family.
 * A new view is built over several frames by a routine, while Rebuild does it in one go to keep
 * the scroll offset. Refresh only updates existing tiles, so a changed hand needs Rebuild. Taps
 * leave as events, and nothing here acts on them.
 */
#include "game/arsenal/list/ArsenalListUI.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/match/cards/CardUtil.hpp"

namespace Ferrowind
{
DODU_COMPONENT(ArsenalPositionUI);
DODU_COMPONENT(ArsenalGroupUI);
DODU_COMPONENT(ArsenalListUI);

void ArsenalPositionUI::Describe(Fields& fields)
{
    DODU_BIND(fields, topButton, bottomButton, topBadges, bottomBadges);
    DODU_HANDLERS(fields, TopAction, BottonAction);
}

void ArsenalPositionUI::Setup(Situation situation, Position position)
{
    // For `All` the switch is hidden and its toggles and badges are left untouched.
    SetActive(position != Position::All);
    if (position == Position::All)
        return;
    (position == Position::Top ? topButton : bottomButton)->SetOnQuietly(true);
    // Both sides get their badges whichever is chosen, so a notice in the hand that is not shown
    // can still be seen.
    topBadges->Show(ArsenalCards::NoticesOf(ArsenalCards::Hand(situation, Position::Top)));
    bottomBadges->Show(ArsenalCards::NoticesOf(ArsenalCards::Hand(situation, Position::Bottom)));
}

void ArsenalPositionUI::TopAction(bool on)
{
    if (on)
        EventUtil::Arsenal::OnPositionSelected.Raise(Position::Top);
}

void ArsenalPositionUI::BottonAction(bool on)
{
    if (on)
        EventUtil::Arsenal::OnPositionSelected.Raise(Position::Bottom);
}

void ArsenalGroupUI::Describe(Fields& fields)
{
    DODU_BIND(fields, situationText, contentHolder, arsenalPositionUI, positionMarks);
    DODU_SETTINGS(fields, normalColor, allColor);
    DODU_HANDLERS(fields, SelectAction);
}

// Tiles are appended to the list, so a group is set up once and afterwards only refreshed.
void ArsenalGroupUI::Setup(Situation shown, Position side, bool all)
{
    situation = shown;
    position = side;
    situationText->SetText(CardUtil::GetSituationLabel(situation));
    for (const Ref<Widget>& mark : positionMarks)
        mark->SetTint(all ? allColor : normalColor);

    std::vector<CardGroup> families = ArsenalCards::Families(situation);
    // The first tier's position stands for the whole family. In the hand view a family stays if
    // any tier is held: one with only T2 in the hand is kept and shown as T2, and one with none is
    // dropped.
    std::erase_if(families, [&](const CardGroup& family) {
        const bool isElsewhere = position != Position::All && family.front()->content.at->ps != position;
        return isElsewhere || (!all && std::ranges::none_of(family, &CardData::hand));
    });
    CardUtil::OrderAllCards(families);
    for (const CardGroup& family : families)
        list.emplace_back(ArsenalCardHolderUI::Create(contentHolder))
            ->Setup(ArsenalCards::ShownTier(family), ArsenalCardHolderUI::CardLayoutType::Arsenal, all);
    arsenalPositionUI->Setup(situation, position);
}

void ArsenalGroupUI::Refresh()
{
    for (const Ref<ArsenalCardHolderUI>& tile : list)
        tile->Refresh();
    // Run again because a changed card can alter the badges. Its toggle is set quietly, so no
    // position event follows.
    arsenalPositionUI->Setup(situation, position);
}

void ArsenalGroupUI::SelectAction()
{
    EventUtil::Arsenal::OnGroupSelected.Raise();
}

void ArsenalListUI::Describe(Fields& fields)
{
    DODU_BIND(fields, contentHolder);
    DODU_HANDLERS(fields, SelectAction);
}

void ArsenalListUI::Setup(std::vector<Situation> situations, Position position, bool all)
{
    shownSituations = std::move(situations);
    shownPosition = position;
    showsAll = all;
    // The old groups and any routine still building them go before the new routine starts, or two
    // views would mix in one list.
    Clear();
    setupCR = StartTask(SetupCR());
    View().SetOffset(0);
}

void ArsenalListUI::Rebuild()
{
    // Read before Clear, while the old groups still give the view its extent. The groups are then
    // added without waiting, so that they exist when the offset is put back.
    const float offset = View().Offset();
    Clear();
    for (const Situation situation : shownSituations)
        AddGroup(situation);
    View().SetOffset(offset);
}

void ArsenalListUI::Clear()
{
    // Stopped first, since a routine left running would go on adding groups to the emptied list.
    setupCR.Stop();
    for (const Ref<ArsenalGroupUI>& group : std::exchange(list, {}))
    {
        group->SetActive(false);
        group->DestroyObject();
    }
}

// Loops over its own copy of the situations, so the member can be replaced while the routine waits
// between frames.
Routine ArsenalListUI::SetupCR()
{
    // A group a frame, so that the whole collection opens without a stall.
    for (const Situation situation : std::vector(shownSituations))
    {
        AddGroup(situation);
        co_await NextFrame();
    }
}

void ArsenalListUI::AddGroup(Situation situation)
{
    const auto group = ContentUtil::Instantiate<ArsenalGroupUI>("UI/_Screen/Arsenal/ArsenalGroupUI.xml", contentHolder);
    // A group that could not be created is skipped, and the others still appear.
    if (group)
        list.emplace_back(group)->Setup(situation, shownPosition, showsAll);
}

void ArsenalListUI::Refresh()
{
    for (const Ref<ArsenalGroupUI>& group : list)
        group->Refresh();
}

// Searches only the groups built so far, and matches only the tier a tile shows, not the other
// tiers of its family.
Ref<ArsenalCardHolderUI> ArsenalListUI::FindTile(std::string_view itemId) const
{
    for (const Ref<ArsenalGroupUI>& group : list)
        for (const Ref<ArsenalCardHolderUI>& tile : group->ArsenalCardHolderUIs())
            if (tile->Id() == itemId)
                return tile;
    return nullptr;
}

void ArsenalListUI::SelectAction()
{
    EventUtil::Arsenal::OnListSelected.Raise();
}
}
