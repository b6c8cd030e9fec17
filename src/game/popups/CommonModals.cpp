/*
 * Fills the common dialogs with their texts and connects their buttons. Describe binds the
 * template's parts, so it has to run before Setup, which writes to them and stores the callbacks.
 * Most Setup methods return the dialog itself in its own type, which lets a caller go on using it
 * in the same expression. A button then closes the dialog through CloseWith, which is given the
 * stored callback.
 */
#include "game/popups/CommonModals.hpp"

#include "game/core/util/CommonUtil.hpp"
#include "game/popups/Popups.hpp"
#include "texts/profile.hpp"

namespace Ferrowind
{
namespace
{
void Relabel(const Ref<Button>& button, const std::string& text)
{
    if (!text.empty())
        button->Label()->SetText(text);
}
}

DODU_COMPONENT(PopupRetry1Modal);
DODU_COMPONENT(PopupMessage1Modal);
DODU_COMPONENT(PopupMessage2Modal);
DODU_COMPONENT(PopupAccept1Modal);
DODU_COMPONENT(PopupLoad1Modal);

void PopupWaitModal::ShowAction()
{
    // The alpha is set to 0 first so that the fade starts from nothing instead of the widget's
    // present alpha.
    GetWidget().SetAlpha(0);
    Tween::Fade(GetWidget(), 1, animationSeconds);
}

DODU_COMPONENT(PopupAssetLoad1Modal);
DODU_COMPONENT(PopupSetName1Modal);

void PopupTextModal::Describe(Fields& fields)
{
    // Each Describe of a text dialog calls its base first. Without that link the title and message
    // would stay unbound, and SetTexts would have nothing to write to.
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, titleText, messageText);
}

void PopupTextModal::SetTexts(const OptionalText& title, const OptionalText& message)
{
    ShowLine(titleText, title, titleText->Parent());
    ShowLine(messageText, message);
}

void PopupRetry1Modal::Describe(Fields& fields)
{
    PopupTextModal::Describe(fields);
    DODU_HANDLERS(fields, RetryAction, CancelAction);
}

Ref<PopupRetry1Modal> PopupRetry1Modal::Setup(const std::string& title, const std::string& message, Action retry,
                                              Action cancel)
{
    SetTexts(title, message);
    retryCallback = std::move(retry);
    cancelCallback = std::move(cancel);
    return this;
}

void PopupMessage1Modal::Describe(Fields& fields)
{
    PopupTextModal::Describe(fields);
    DODU_HANDLERS(fields, CloseAction);
}

Ref<PopupMessage1Modal> PopupMessage1Modal::Setup(const OptionalText& title, const OptionalText& message, Action close)
{
    SetTexts(title, message);
    closeCallback = std::move(close);
    return this;
}

void PopupMessage2Modal::Describe(Fields& fields)
{
    // Going through PopupMessage1Modal also registers its CloseAction, so the button needs no
    // handler of its own here.
    PopupMessage1Modal::Describe(fields);
    DODU_BIND(fields, emblem);
}

// The inherited Setup returns the base type, which lacks this method, so it is called on the
// dialog itself rather than on Setup's result.
void PopupMessage2Modal::MarkAsNotice()
{
    emblem->SetIcon("info");
    emblem->Shape().fill = ThemeColor("blue");
}

void PopupAccept1Modal::Describe(Fields& fields)
{
    PopupTextModal::Describe(fields);
    DODU_BIND(fields, emblem, acceptButton, refuseButton);
    DODU_HANDLERS(fields, AcceptAction, RefuseAction);
}

void PopupAccept1Modal::MarkDestructive()
{
    emblem->SetIcon("delete_forever");
    // An icon and a button fit into one list only as their common base, hence the casts.
    for (const Ref<Widget>& part : {emblem.As<Widget>(), acceptButton.As<Widget>()})
        part->Shape().fill = ThemeColor("red");
    // A button without a label just gets the red fill.
    if (acceptButton->Label())
        acceptButton->Label()->SetColor(ThemeColor("text"));
}

Ref<PopupAccept1Modal> PopupAccept1Modal::Setup(const OptionalText& title, const OptionalText& message,
                                                const std::string& acceptButtonText,
                                                const std::string& refuseButtonText, Action accept, Action refuse)
{
    // The texts and labels are replaced on each call, but an empty button text keeps whatever
    // label the button has at that moment.
    SetTexts(title, message);
    Relabel(acceptButton, acceptButtonText);
    Relabel(refuseButton, refuseButtonText);
    acceptCallback = std::move(accept);
    refuseCallback = std::move(refuse);
    return this;
}

void PopupAssetLoad1Modal::Describe(Fields& fields)
{
    DODU_BIND(fields, messageText, percentText);
}

Ref<PopupAssetLoad1Modal> PopupAssetLoad1Modal::Setup(const OptionalText& message, int percent)
{
    // The percentage depends on the message: a message with 40 shows "40%", while no message
    // blanks both lines whatever the number. Nothing but texts is set, so progress can be shown by
    // calling this again.
    messageText->SetText(message.value_or(""));
    percentText->SetText(message ? fmt::format("{}%", percent) : "");
    return this;
}

void PopupSetName1Modal::Describe(Fields& fields)
{
    PopupTextModal::Describe(fields);
    DODU_BIND(fields, nameInput, obsText, cancelButton, okButton);
    DODU_HANDLERS(fields, OkAction, CancelAction);
}

Ref<PopupSetName1Modal> PopupSetName1Modal::Setup(Request request)
{
    SetTexts(request.title, request.message);
    ShowLine(obsText, request.obs);
    nameInput->SetPlaceholder(request.placeholder);
    nameInput->SetCharacterLimit(request.maxChars);
    nameInput->SetText(request.input);
    nameInput->Focus();
    // A label left out becomes an empty text, which Relabel skips, so the button keeps the one it
    // has.
    Relabel(cancelButton, request.cancel.value_or(""));
    Relabel(okButton, request.ok.value_or(""));
    okCallback = std::move(request.okCallback);
    cancelCallback = std::move(request.cancelCallback);
    return this;
}

void PopupSetName1Modal::OkAction()
{
    // A refused name does not reach CloseWith, so the dialog stays open with the typed text for
    // another try.
    if (CommonUtil::IsNotEmpty(nameInput->GetText()))
        CloseWith([this] { Invoke(okCallback, nameInput->GetText()); });
    else
        Popups::ShowError(Texts::profile::invalid_name_token());
}
}
