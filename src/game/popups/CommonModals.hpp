#pragma once

#include "game/popups/PopupManager.hpp"

// The dialogs in which the whole game reports, asks and waits. Popups.hpp has their common uses ready-made.

namespace Ferrowind
{
/// A dialog with a title and a message, either of which may be left out.
class PopupTextModal : public PopupBaseModal
{
public:
    void Describe(Fields& fields) override;

protected:
    void SetTexts(const OptionalText& title, const OptionalText& message);

private:
    Ref<Text> titleText;
    Ref<Text> messageText;
};

class PopupRetry1Modal : public PopupTextModal
{
public:
    Ref<PopupRetry1Modal> Setup(const std::string& title, const std::string& message, Action retry, Action cancel);
    void Describe(Fields& fields) override;

private:
    void RetryAction() { CloseWith(retryCallback); }
    void CancelAction() { CloseWith(cancelCallback); }

    Action retryCallback;
    Action cancelCallback;
};

/// Reports an error or a refusal.
class PopupMessage1Modal : public PopupTextModal
{
public:
    Ref<PopupMessage1Modal> Setup(const OptionalText& title, const OptionalText& message, Action close = {});
    void Describe(Fields& fields) override;

private:
    void CloseAction() { CloseWith(closeCallback); }

    Action closeCallback;
};

/// Reports good news.
class PopupMessage2Modal : public PopupMessage1Modal
{
public:
    void Describe(Fields& fields) override;
    /// For a message that is no success, such as a rule that stands in the way: it loses the tick.
    void MarkAsNotice();

private:
    Ref<Icon> emblem;
};

/// Asks before an action. An empty button text keeps the template's.
class PopupAccept1Modal : public PopupTextModal
{
public:
    Ref<PopupAccept1Modal> Setup(const OptionalText& title, const OptionalText& message,
                                 const std::string& acceptButtonText, const std::string& refuseButtonText,
                                 Action accept, Action refuse = {});
    Ref<Button> AcceptButton() const { return acceptButton; }
    /// For a question whose yes throws something away for good: the sign and the button turn red.
    void MarkDestructive();
    void Describe(Fields& fields) override;

private:
    void AcceptAction() { CloseWith(acceptCallback); }
    void RefuseAction() { CloseWith(refuseCallback); }

    Ref<Icon> emblem;
    Ref<Button> acceptButton;
    Ref<Button> refuseButton;
    Action acceptCallback;
    Action refuseCallback;
};

/// A sign that the game is waiting. It comes with the dim, not after it: a screen that only darkens reads as frozen.
class PopupWaitModal : public PopupBaseAlphaModal
{
protected:
    void ShowAction() override;
};

/// Covers a wait; only its owner closes it. `BusyDialog` does that without fail.
class PopupLoad1Modal : public PopupWaitModal
{
};

/// Covers a wait whose progress is known.
class PopupAssetLoad1Modal : public PopupWaitModal
{
public:
    Ref<PopupAssetLoad1Modal> Setup(const OptionalText& message, int percent);
    void Describe(Fields& fields) override;

private:
    Ref<Text> messageText;
    Ref<Text> percentText;
};

/// Asks for a name that is not blank.
class PopupSetName1Modal : public PopupTextModal
{
public:
    struct Request
    {
        OptionalText title;
        OptionalText message;
        std::string placeholder;
        std::string input;
        int maxChars = 0;
        OptionalText obs; ///< A note below the input.
        std::function<void(std::string)> okCallback;
        Action cancelCallback;
        OptionalText cancel; ///< The labels of the buttons.
        OptionalText ok;
    };

    Ref<PopupSetName1Modal> Setup(Request request);
    void Describe(Fields& fields) override;

private:
    void OkAction();
    void CancelAction() { CloseWith(cancelCallback); }

    Ref<InputField> nameInput;
    Ref<Text> obsText;
    Ref<Button> cancelButton;
    Ref<Button> okButton;
    std::function<void(std::string)> okCallback;
    Action cancelCallback;
};
}
