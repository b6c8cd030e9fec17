/*
 * Shows the coach's dialogs over the menus and decides whether online fights are open. A table
 * gives each guide its words and the way it is closed; `ShowGuide` looks up the row, fills the
 * dialog and leaves a routine on it that waits for the player and closes it. The online checklist
 * uses the same routine, but its own dialog with two ticks.
 */
#include "game/tutorial/Guides.hpp"

#include "game/tutorial/TutorialUtil.hpp"
#include "game/tutorial/dialogs/TutorialStepModal.hpp"
#include "texts/ftue.hpp"

namespace Ferrowind
{
namespace
{
enum class ClosedBy
{
    Press,
    Button
};

struct GuideRow
{
    Guide guide;
    // Without a title the box hides that label. Without a text the caller's own is shown.
    std::optional<TextToken> title;
    std::optional<TextToken> text;
    ClosedBy closedBy = ClosedBy::Press;
};

using enum Guide;
using namespace Texts::ftue;
// Each `Guide` needs a row here, because `ShowGuide` takes the row it finds as given. Rows that
// name no `ClosedBy` wait for a press.
const GuideRow guides[] = {
    {TutorialHome1Modal, pack_title_token, pack_message_token, ClosedBy::Button},
    {TutorialHome2Modal, win_title_token, win_message_token},
    {TutorialHome3Modal, {}, {}, ClosedBy::Button},
    {TutorialHomeEvents, home_events_title, home_events_text, ClosedBy::Button},
    {TutorialHomeFightOnlineModal, fight_online_unlocked_token, fight_online_unlocked_text, ClosedBy::Button},
    {TutorialLearn1Modal, {}, learn_message1_token},
    {TutorialAccomplishedPack1Modal, pack_victory_token, pack_victory_description_token},
    {TutorialDailyGift1Modal, daily_gift_token, daily_gift_description_token},
    {TutorialAvatar1Modal, avatar_body_token, avatar_body_description_token},
    {TutorialAvatarCustomize1Modal, avatar_customize_token, avatar_customize_description_token},
    {TutorialLevel6ResetSkp1Modal, {}, learn_reset_skp_level_6_home},
    {TutorialLevel6ResetSkp2Modal, {}, learn_reset_skp_level_6_customize},
    {TutorialSKP1Modal, skp_title1_token, skp_message1_token, ClosedBy::Button},
    {TutorialSKP2Modal, skp_title2_token, skp_message2_token},
    {TutorialArsenal1Modal, arsenal_token, arsenal_description_token},
    {TutorialArsenalWelcome1Modal, arsenal_wellcome_token, arsenal_wellcome_description_token},
    {TutorialArsenalHandMenu1Modal, arsenal_handmenu_token, arsenal_handmenu_description_token},
    {TutorialArsenalPositionMenu1Modal, arsenal_positionmenu_token, arsenal_positionmenu_description_token},
    {TutorialArsenalAllCards1Modal, arsenal_viewall_token, arsenal_viewall_description_token},
    {TutorialArsenalSwap1Modal, arsenal_swap_token, arsenal_swap_description_token},
    {TutorialZiraZivod1Modal, zirazivod_token, zirazivod_description_token},
    {TutorialZirazivodWelcome1Modal, zirazivod_welcome_token, zirazivod_welcome_description_token},
    {TutorialPostMatchNewLevelAdsModal, {}, {}},
};

// Takes the dialog by value, since the coroutine goes on after its caller has returned.
Routine AwaitPlayer(Ref<TutorialStepModal> dialog, ClosedBy closedBy)
{
    co_await (closedBy == ClosedBy::Press ? dialog->AwaitPress() : dialog->AwaitButton());
    co_await dialog->Close();
}

bool HasSparredTwice()
{
    return TutorialUtil::TutorialFinished(Tutorial::Sparring) && TutorialUtil::TutorialFinished(Tutorial::Sparring2);
}
}

RoutineHandle ShowGuide(Guide guide, std::vector<Ref<Widget>> targets, std::string text)
{
    using Dimming = TutorialStepModal::Dimming;
    const GuideRow& row = *std::ranges::find(guides, guide, &GuideRow::guide);
    // The targets choose the dimming here, before they are moved into `PointAt`.
    const auto dialog =
        TutorialStepModal::Open(std::string(EnumName(guide)), targets.empty() ? Dimming::Whole : Dimming::Spotlight);
    // The row's text wins over the caller's: `TutorialLearn1Modal` says its own message under no
    // title and ignores `text`, while `TutorialHome3Modal` shows `text` alone.
    dialog->Box().Say(row.title ? (*row.title)() : "", row.text ? (*row.text)() : std::move(text));
    dialog->PointAt(std::move(targets));
    // The dialog itself runs the routine, so the guide closes properly even when the caller drops
    // the handle.
    return dialog->StartTask(AwaitPlayer(dialog, row.closedBy));
}

bool IsOnlineUnlocked()
{
    // Three tutorials in all: both sparring fights and the first lesson.
    return HasSparredTwice() && TutorialUtil::TutorialFinished(Tutorial::LearnFirst);
}

bool CheckOnlineUnlocked()
{
    if (IsOnlineUnlocked())
        return true;
    const auto dialog = TutorialStepModal::Open("TutorialPVPDisable1Modal");
    const auto tick = [&](const char* name, bool done) {
        dialog->GetObject().Find(name)->GetComponent<Toggle>()->SetOnQuietly(done);
    };
    // One tick stands for both sparring fights, so it stays off after only the first.
    tick("sparringToggle", HasSparredTwice());
    tick("learnToggle", TutorialUtil::TutorialFinished(Tutorial::LearnFirst));
    // Not awaited: the caller gets its false at once, while the checklist stays open until its
    // button is used.
    dialog->StartTask(AwaitPlayer(dialog, ClosedBy::Button));
    return false;
}
}
