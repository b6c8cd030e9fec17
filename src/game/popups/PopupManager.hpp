#pragma once

#include "game/core/Manager.hpp"
#include "game/core/widgets/HolderLayer.hpp"
#include "game/popups/PopupBaseModal.hpp"

namespace Ferrowind
{
/// The layer of dialogs over every scene. Its object is active, and dims the scene, while any is open or fading out.
class PopupManager : public Manager<PopupManager>
{
public:
    static constexpr auto templateAddress = "Manager/Popup/PopupManager.xml";

    void Initialize() { SetActive(false); }

    /// Opens a dialog from the template of its class name, over those that are open. Fill it through its `Setup`.
    template <class T>
    Ref<T> ShowModal()
    {
        return Open(TypeName<T>()).template As<T>();
    }

    /// In the order in which they were shown.
    const std::vector<Ref<PopupBaseModal>>& GetOpenModal() const { return modals; }

    /// The layers above and below the dialogs.
    HolderLayer& OverHolder() const { return *overHolder; }
    HolderLayer& UnderHolder() const { return *underHolder; }

    void Describe(Fields& fields) override;

private:
    Ref<PopupBaseModal> Open(const std::string& className);
    void AddModal(Ref<PopupBaseModal> modal);
    void ClosingModal(Ref<PopupBaseModal> modal);
    void RemoveModal(Ref<PopupBaseModal> modal);
    void Show();
    void Hide();
    void CoverLowerModals();

    Ref<Widget> overlayCanvasGroup;
    Ref<Widget> popupHolder;
    Ref<Widget> cover;
    Ref<HolderLayer> overHolder;
    Ref<HolderLayer> underHolder;
    std::vector<Ref<PopupBaseModal>> modals;
    std::vector<Ref<PopupBaseModal>> closing; ///< Those of `modals` that are shrinking away.
};

template <class T>
Ref<T> ShowModal()
{
    return PopupManager::Instance()->ShowModal<T>();
}
}
