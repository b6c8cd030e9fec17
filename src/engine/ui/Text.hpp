#pragma once

#include "engine/text/Markup.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/ui/Widget.hpp"

namespace Ferrowind
{
/// A label. It shrinks to fit when its rectangle is too small. Tags are read in a translated text, and in one given to
/// `SetText` when the label is marked rich; what another player wrote goes through `Literal`, so that it carries none.
class Text : public Widget
{
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value);

    /// Shows the translation of "group.key", and follows the language until `SetText` is called.
    void SetToken(std::string value);
    void Retranslate();

    Color GetColor() const override { return paint.color; }
    void SetColor(Color value) override { paint.color = value; }

    const TextStyle& Style() const { return style; }
    void SetStyle(TextStyle value);
    void SetFontSize(float value);

    /// The size that the text needs at its full size: on one line, and wrapped at the present width.
    float TextWidth() const { return ContentWidth(); }
    float TextHeight() const { return ContentHeight(ContentRect().Width()); }

    /// The text as it is set into the present rectangle.
    const TextLayout& Typeset() const;
    /// Where its letters lie on the canvas, which may be beyond its rectangle when they do not fit.
    Rect InkRect() const;
    bool IsIcon() const { return style.family == Fonts::IconFamily; }

    std::string FindFault() override;
    void Describe(Fields& fields) override;

protected:
    float ContentWidth() const override;
    float ContentHeight(float width) const override;
    void Paint(DrawList& list) override;
    void Anticipate(DrawList& list) override;

private:
    void Show(std::string value);
    void Forget();
    TextLayout Set(Vec2 box, bool shrink) const;

    std::string text;
    std::string token;
    TextStyle style;
    TextPaint paint;
    std::optional<float> minSize;

    mutable std::optional<Vec2> naturalSize;
    mutable std::optional<TextLayout> typeset;
    mutable Vec2 typesetBox{0};
};

/// One glyph of the icon font, chosen by its name, such as "settings".
class Icon : public Text
{
public:
    Icon();

    /// Throws for a name that the font lacks.
    void SetIcon(std::string iconName);
    bool CanShrink() const override { return false; }
    void Describe(Fields& fields) override;
};
}
