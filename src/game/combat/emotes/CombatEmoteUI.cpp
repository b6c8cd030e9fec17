/*
 * Runs the panel from which the player picks an emote or a text during a fight. Opening slides it
 * in and rebuilds both lists from the current avatar, one holder per id. A tapped holder raises
 * `OnSelected` with its id, and the panel hears that same event and blocks further picks.
 * `OnPlayComplete`, which the emote and text players raise at their end, lifts the block.
 */
#include "game/combat/emotes/CombatEmoteUI.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/EventUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr float slideSeconds = 0.25f;
constexpr float blockedAlpha = 0.4f;

// Rebuilds the list from nothing, so it can be called at each opening without doubling entries;
// with no ids the list ends up empty. `Holder` needs a Setup that takes the id.
template <class Holder>
void Fill(const Ref<Widget>& list, const Template& entry, const std::vector<std::string>& ids)
{
    list->DestroyChildren();
    for (const std::string& id : ids)
    {
        const Ref<Holder> holder = entry.Instantiate<Holder>(list);
        holder->GetObject().SetName(id);
        holder->Setup(id);
    }
}
}

DODU_COMPONENT(CombatEmoteCardHolderUI);
DODU_COMPONENT(CombatETextCardHolderUI);
DODU_COMPONENT(CombatEmoteUI);

void CombatEmoteCardHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, emoteCardUI);
    DODU_HANDLERS(fields, SelectAction);
}

void CombatEmoteCardHolderUI::Setup(const std::string& id)
{
    StartTask(emoteCardUI->Setup(id));
}

void CombatEmoteCardHolderUI::SelectAction()
{
    EventUtil::Emote::OnSelected.Raise(emoteCardUI->Id());
}

void CombatETextCardHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, etextCardUI);
    DODU_HANDLERS(fields, SelectAction);
}

void CombatETextCardHolderUI::Setup(const std::string& id)
{
    // Without either arrow the card is a plain entry of the list and not a speech bubble.
    etextCardUI->Setup(id, false, false);
}

void CombatETextCardHolderUI::SelectAction()
{
    EventUtil::Emote::OnSelected.Raise(etextCardUI->Id());
}

void CombatEmoteUI::Describe(Fields& fields)
{
    DODU_BIND(fields, contentHolder, lists, emoteContentHolder, etextContentHolder, emoteTemplate, etextTemplate);
    DODU_HANDLERS(fields, OpenAction, CloseAction);
}

void CombatEmoteUI::OnCreate()
{
    // Two widths to the right of its open place at 0, where CloseAction also sends it.
    contentHolder->SetX(2 * contentHolder->Width());
    contentHolder->SetActive(false);
    EventUtil::Emote::OnSelected.Subscribe(this, [this] { AllowPicks(false); });
    EventUtil::Emote::OnPlayComplete.Subscribe(this, [this] { AllowPicks(true); });
}

void CombatEmoteUI::OpenAction()
{
    contentHolder->SetActive(true);
    // A closing slide left running would end by switching off the panel that has just been opened.
    Tween::Kill(contentHolder);
    Tween::MoveX(contentHolder, 0, slideSeconds);
    FillLists();
    // A block left over from an earlier pick ends with the reopening.
    AllowPicks(true);
}

void CombatEmoteUI::CloseAction()
{
    Tween::Kill(contentHolder);
    // The panel stays active until it has slid out; switched off at once, it would vanish without
    // the slide.
    Tween::MoveX(contentHolder, 2 * contentHolder->Width(), slideSeconds).OnComplete(this, [this] {
        contentHolder->SetActive(false);
    });
}

void CombatEmoteUI::FillLists()
{
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    if (!avatar)
        return;
    // Asking for the full lists deals some to an avatar that has chosen none.
    AvatarUtil::GetEmotes();
    // Both calls come before the avatar's lists are read below, since they may fill them.
    AvatarUtil::GetETexts();
    Fill<CombatEmoteCardHolderUI>(emoteContentHolder, emoteTemplate, avatar->content.em.value());
    Fill<CombatETextCardHolderUI>(etextContentHolder, etextTemplate, avatar->content.tm.value());
}

void CombatEmoteUI::AllowPicks(bool allow)
{
    lists->SetInteractable(allow);
    lists->SetAlpha(allow ? 1 : blockedAlpha);
}
}
