/*
 * Choosing and closing both end in ChooseAction, which closes the dialog and invokes the callback
 * stored by Setup.
 */
#include "game/backend/auth/PopupIdentity1Modal.hpp"

namespace Ferrowind
{
DODU_COMPONENT(PopupIdentity1Modal);

void PopupIdentity1Modal::Describe(Fields& fields)
{
    DODU_HANDLERS(fields, ChooseAction, CloseAction);
}

void PopupIdentity1Modal::ChooseAction(const std::string& identity)
{
    CloseWith([&] { Invoke(chosen, identity); });
}
}
