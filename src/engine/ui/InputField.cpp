/*
 * Edits one line of text, held as decoded characters with a caret that counts characters. Typing,
 * deleting and setting the text meet in Replace(), which applies the limit, moves the caret,
 * refreshes the label and raises `changed` last. The label shows the encoded text or a mask of
 * equal length, so positions in it convert to the caret and back. The label and the placeholder
 * must be bound before any of this runs.
 */
#include "engine/ui/InputField.hpp"

#include "base/Strings.hpp"
#include "engine/Engine.hpp"

namespace Ferrowind
{
namespace
{
constexpr char32_t maskCharacter = U'•';
constexpr float caretWidth = 3;
constexpr double blinkSeconds = 1;
}

DODU_ELEMENT(InputField);

std::string InputField::GetText() const
{
    return Strings::Encode(characters);
}

void InputField::SetText(std::string_view value)
{
    // Replacing everything leaves the caret behind the last character.
    Replace(0, characters.size(), Strings::Decode(value));
}

void InputField::Focus()
{
    Engine::Current().pointer.SetFocus(this);
}

bool InputField::HasFocus() const
{
    return Engine::Current().pointer.Focus().Get() == this;
}

void InputField::OnTap(const Touch& touch)
{
    const TextLayout& typeset = label->Typeset();
    const Vec2 point = Vec2(label->ToLocal(Vec3(touch.position, 0))) - typeset.Origin(label->LocalRect());
    // The layout answers with an offset into the encoded string, which is turned into a character
    // count here. That holds for a password too, as its mask has one character for each real one.
    caret = std::min(characters.size(), Strings::Length(label->GetText().substr(0, typeset.CaretAt(point))));
    Refresh();
}

void InputField::OnText(std::string_view typed)
{
    std::u32string inserted = Strings::Decode(typed);
    // Dropping control characters, line breaks and tabs among them, keeps the field to one line.
    std::erase_if(inserted, [](char32_t character) { return character < U' ' || character == U'\x7F'; });
    Replace(caret, 0, inserted);
}

void InputField::OnKey(EditKey key)
{
    switch (key)
    {
    // The test keeps `caret - 1` from wrapping around at the start. Delete needs none, because
    // erasing at the very end removes nothing.
    case EditKey::Backspace: return caret > 0 ? Replace(caret - 1, 1, {}) : void();
    case EditKey::Delete: return Replace(caret, 1, {});
    case EditKey::Enter: return submitted.Raise();
    case EditKey::Tab: return FocusNext();
    case EditKey::Left: caret -= caret > 0; break;
    case EditKey::Right: caret += caret < characters.size(); break;
    case EditKey::Home: caret = 0; break;
    case EditKey::End: caret = characters.size(); break;
    }
    Refresh();
}

// `first` must not exceed the length, or erase() throws. Removal comes before the limit is
// applied, so replaced characters make room: with a limit of 5, inserting "xyz" at 2 into "abcd"
// gives "abxcd" and a caret of 3.
void InputField::Replace(std::size_t first, std::size_t count, std::u32string_view inserted)
{
    const std::u32string before = characters;
    characters.erase(first, count);
    if (limit > 0)
        inserted = inserted.substr(0, std::max<std::ptrdiff_t>(0, limit - std::ssize(characters)));
    characters.insert(first, inserted);
    caret = first + inserted.size();
    Refresh();
    if (characters != before)
        changed.Raise(GetText());
}

void InputField::FocusNext()
{
    const auto all = Scene::Current().FindAll<InputField>();
    // After the last field the focus wraps around to the first.
    const auto next = std::ranges::find(all, Ref<InputField>(this)) + 1;
    (next == all.end() ? all.front() : *next)->Focus();
}

void InputField::Refresh()
{
    // Restarts the blinking, so the caret shows right after each edit or move.
    lastEdit = Time::Real();
    label->SetText(Strings::Encode(password ? std::u32string(characters.size(), maskCharacter) : characters));
    placeholder->SetActive(characters.empty());

    // A text that is longer than the field slides to keep the caret in sight.
    const float margin = layout.padding.left;
    // Must come after SetText(), as it measures the new text. Take a content width of 200, a
    // margin of 10, a label 300 wide at x = 10 and the caret at 250: `leftmost` is -90 and `shown`
    // is -40, which puts the caret at 210, the right edge of the content. A short text gives
    // `leftmost` = margin and stays put.
    const float caretX = CaretInLabel().x;
    const float leftmost = std::min(margin, ContentRect().Width() + margin - label->Width());
    const float shown = std::min(std::max(label->X(), margin - caretX), ContentRect().Width() + margin - caretX);
    label->SetX(std::clamp(shown, leftmost, margin));
}

Vec2 InputField::CaretInLabel() const
{
    const TextLayout& typeset = label->Typeset();
    return typeset.CaretPosition(Strings::Left(label->GetText(), caret).size());
}

void InputField::PaintOverChildren(DrawList& list)
{
    if (!HasFocus())
        return;
    list.Shape(LocalRect(), {.fill = Color::Clear(), .radius = Shape().radius, .line = caretColor, .lineWidth = 3});
    // The caret shows for the first half of each second since the last edit, while the focus
    // outline above is drawn before this test and stays steady.
    if (std::fmod(Time::Real() - lastEdit, blinkSeconds) > blinkSeconds / 2)
        return;
    const Vec2 centre(label->LocalPosition().x + CaretInLabel().x, LocalRect().Centre().y);
    list.Shape(Rect::Around(centre, {caretWidth, label->Style().size * 1.2f}), {.fill = caretColor});
}

void InputField::Describe(Fields& fields)
{
    Widget::Describe(fields);
    DODU_BIND(fields, label, placeholder);
    DODU_SETTINGS(fields, limit, password, caretColor);
    fields.Signal("change", changed);
    fields.Signal("submit", submitted);
}
}
