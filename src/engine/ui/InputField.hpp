#pragma once

#include "engine/input/Listeners.hpp"
#include "engine/ui/Text.hpp"

namespace Ferrowind
{
/// One line of text that the player types, with a placeholder while it is empty.
class InputField : public Widget, public TapListener, public KeyListener
{
public:
    std::string GetText() const;

    /// Cut to the limit. Raises `changed`, as typing does, unless the text is the same.
    void SetText(std::string_view value);

    /// In characters; 0 is no limit.
    void SetCharacterLimit(int value) { limit = value; }
    void SetPlaceholder(std::string value) { placeholder->SetText(std::move(value)); }

    /// Gives it the keyboard.
    void Focus();
    bool HasFocus() const;

    Event<std::string> changed;
    Event<> submitted;

    void Describe(Fields& fields) override;

private:
    void OnTap(const Touch& touch) override;
    void OnText(std::string_view typed) override;
    void OnKey(EditKey key) override;
    void PaintOverChildren(DrawList& list) override;

    void Replace(std::size_t first, std::size_t count, std::u32string_view inserted);
    void FocusNext();
    void Refresh();
    Vec2 CaretInLabel() const;

    std::u32string characters;
    std::size_t caret = 0;
    int limit = 0;
    bool password = false;
    Color caretColor;
    double lastEdit = 0;
    Ref<Text> label;
    Ref<Text> placeholder;
};
}
