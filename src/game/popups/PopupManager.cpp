/*
 * Opens dialogs from templates and keeps two lists in step with their events: a dialog joins the
 * open list when shown, is also listed as closing when its hiding starts, and leaves both when
 * that has ended. After each change, touch and cover are worked out anew from the two lists.
 */
#include "game/popups/PopupManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;
}

DODU_COMPONENT(PopupManager);

void PopupManager::Describe(Fields& fields)
{
    DODU_BIND(fields, overlayCanvasGroup, popupHolder, cover, overHolder, underHolder);
}

Ref<PopupBaseModal> PopupManager::Open(const std::string& className)
{
    const Ref<PopupBaseModal> modal = Content::Current()
                                          .LoadTemplate("Manager/Popup/Modal/" + className + ".xml")
                                          .Instantiate<PopupBaseModal>(popupHolder);
    // Subscribed before Show, which raises the first event at once; any later, the dialog would
    // miss the list.
    modal->popupBaseModalShow.Subscribe(this, &PopupManager::AddModal);
    modal->popupBaseModalClosing.Subscribe(this, &PopupManager::ClosingModal);
    modal->popupBaseModalHide.Subscribe(this, &PopupManager::RemoveModal);
    modal->Show();
    return modal;
}

void PopupManager::AddModal(Ref<PopupBaseModal> modal)
{
    Show();
    modals.push_back(modal);
    CoverLowerModals();
}

void PopupManager::ClosingModal(Ref<PopupBaseModal> modal)
{
    closing.push_back(modal);
    CoverLowerModals();
}

void PopupManager::RemoveModal(Ref<PopupBaseModal> modal)
{
    // Empty references go too, since one left behind would keep the list from ever being empty and
    // the layer from hiding.
    std::erase_if(modals, [&](const Ref<PopupBaseModal>& open) { return !open || open == modal; });
    std::erase_if(closing, [&](const Ref<PopupBaseModal>& open) { return !open || open == modal; });
    CoverLowerModals();
    if (modals.empty())
        Hide();
}

// Only the topmost dialog takes touches: a button must not be pressed again under the busy dialog that it opened.
// A dialog that is closing takes none, and once none is left open the dim lets every touch through while it fades.
void PopupManager::CoverLowerModals()
{
    std::vector<Ref<PopupBaseModal>> open;
    std::ranges::copy_if(modals, std::back_inserter(open), [this](const auto& modal) {
        return modal && std::ranges::find(closing, modal) == closing.end();
    });
    overlayCanvasGroup->SetTouchable(!open.empty());
    Tween::Kill(cover);
    cover->SetActive(open.size() > 1);
    if (open.size() < 2)
        return cover->SetAlpha(0.01f);
    // Moved to the end first, so that it no longer counts among the dialogs' indices: from 0,
    // below dialogs at 1 and 2, it goes to 2 and they drop to 0 and 1. Taking index 1 then puts it
    // right under the topmost.
    cover->SetAsLastSibling();
    cover->SetSiblingIndex(open.back()->GetObject().SiblingIndex());
    Tween::Fade(cover, 1, fadeSeconds).Delay(fadeSeconds);
}

void PopupManager::Show()
{
    SetActive(true);
    // A fade-out still pending would end by switching the object off under the new dialog.
    Tween::Kill(overlayCanvasGroup);
    Tween::Fade(overlayCanvasGroup, 1, fadeSeconds);
}

void PopupManager::Hide()
{
    Tween::Kill(overlayCanvasGroup);
    if (overlayCanvasGroup->Alpha() == 0)
        return SetActive(false);
    Tween::Fade(overlayCanvasGroup, 0, fadeSeconds).Delay(fadeSeconds).OnComplete(this, [this] { SetActive(false); });
}
}
