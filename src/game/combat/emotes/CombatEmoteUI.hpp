#pragma once

#include "game/combat/emotes/ETextPlayerUI.hpp"
#include "game/combat/emotes/EmotePlayerUI.hpp"

namespace Ferrowind
{
/// An emote of the picker; a tap raises `EventUtil::Emote::OnSelected`. Its object is named after the id.
class CombatEmoteCardHolderUI : public Component
{
public:
    void Setup(const std::string& id);
    void SelectAction();

    void Describe(Fields& fields) override;

private:
    Ref<EmoteCardUI> emoteCardUI;
};

/// The same for a quick-chat text.
class CombatETextCardHolderUI : public Component
{
public:
    void Setup(const std::string& id);
    void SelectAction();

    void Describe(Fields& fields) override;

private:
    Ref<ETextCardUI> etextCardUI;
};

/// The picker of the emotes and texts that the current avatar carries. After a pick it takes no other until something
/// has finished playing.
class CombatEmoteUI : public Component
{
public:
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void OpenAction();
    void CloseAction();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void FillLists();
    void AllowPicks(bool allow);

    Ref<Widget> contentHolder;
    Ref<Widget> lists;
    Ref<Widget> emoteContentHolder;
    Ref<Widget> etextContentHolder;
    Template emoteTemplate;
    Template etextTemplate;
};
}
