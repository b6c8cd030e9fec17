/*
 * Builds one tab per situation and turns the player's choice of a tab into an arsenal event. The
 * mode methods select a tab quietly, so a change of view made by code does not come back as a
 * player's choice. Setup has to run first with at least one situation, because NormalMode takes
 * the first tab.
 */
#include "game/arsenal/list/ArsenalFilterUI.hpp"

#include "game/core/EventUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "texts/arsenal.hpp"

namespace Ferrowind
{
DODU_COMPONENT(ArsenalFilterButtonUI);
DODU_COMPONENT(ArsenalFilterUI);

void ArsenalFilterButtonUI::Describe(Fields& fields)
{
    DODU_BIND(fields, situationText, badges);
    DODU_HANDLERS(fields, SelectAction);
}

void ArsenalFilterButtonUI::Setup(Situation shown)
{
    situation = shown;
    GetObject().SetName(fmt::format("Tab {}", EnumName(situation)));
    situationText->SetText(CardUtil::GetSituationLabel(situation));
}

void ArsenalFilterButtonUI::SelectAction(bool selected)
{
    // The tab that goes off is ignored, so leaving it raises nothing.
    if (selected)
        EventUtil::Arsenal::OnSituationSelected.Raise(situation);
}

void ArsenalFilterUI::Describe(Fields& fields)
{
    DODU_BIND(fields, contentHolder, arsenalFilterAllButtonUI, filterModeButton);
    DODU_HANDLERS(fields, SelectAllAction);
}

void ArsenalFilterUI::Setup(std::span<const Situation> situations)
{
    // The template is loaded once for all tabs. Their order is that of the situations given, which
    // also decides the tab NormalMode selects.
    const Template tab = Content::Current().LoadTemplate("UI/_Screen/Arsenal/ArsenalFilterButtonUI.xml");
    for (const Situation situation : situations)
        arsenalFilterButtonUIs.emplace_back(tab.Instantiate<ArsenalFilterButtonUI>(contentHolder))->Setup(situation);
}

void ArsenalFilterUI::ValidateCards()
{
    for (const Ref<ArsenalFilterButtonUI>& button : arsenalFilterButtonUIs)
        button->ValidateCards();
}

void ArsenalFilterUI::NormalMode()
{
    arsenalFilterButtonUIs.front()->GetComponent<Toggle>()->SetOnQuietly(true);
    arsenalFilterAllButtonUI->SetActive(false);
    // The button names the other view: the whole collection here, the deck in FilterMode.
    filterModeButton->Label()->SetText(Texts::arsenal::view_all_token());
}

void ArsenalFilterUI::FilterMode()
{
    arsenalFilterAllButtonUI->SetActive(true);
    arsenalFilterAllButtonUI->SetOnQuietly(true);
    filterModeButton->Label()->SetText(Texts::arsenal::deck_token());
}

// Gives null when the situation has no tab.
Ref<Toggle> ArsenalFilterUI::Tab(Situation situation) const
{
    for (const Ref<ArsenalFilterButtonUI>& button : arsenalFilterButtonUIs)
        if (button->GetSituation() == situation)
            return button->GetComponent<Toggle>();
    return nullptr;
}

void ArsenalFilterUI::SelectAllAction(bool selected)
{
    if (selected)
        EventUtil::Arsenal::OnAllSelected.Raise();
}
}
