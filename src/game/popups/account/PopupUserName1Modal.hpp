#pragma once

#include "game/popups/PopupBaseModal.hpp"

namespace Ferrowind
{
/// The first choice of a display name. It stays until the server has taken one.
class PopupUserName1Modal : public PopupBaseModal
{
public:
    Ref<PopupUserName1Modal> Setup(Action complete);
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    void OkAction();
    Routine ChooseNameCR();

    Ref<InputField> nameInput;
    Ref<Button> okButton;
    Action completeCallback;
};
}
