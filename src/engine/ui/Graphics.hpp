#pragma once

#include "engine/ui/Widget.hpp"

namespace Ferrowind
{
/// A picture. Without a texture it paints nothing but its shape, which can serve as the placeholder.
class Image : public Widget
{
public:
    enum class Fit
    {
        Contain,
        Cover,
        Stretch
    };

    const TexturePtr& GetTexture() const { return texture; }
    void SetTexture(TexturePtr value);
    void SetFit(Fit value) { fit = value; }
    void SetNativeSize();

    /// How much shows, from 0 to 1, when the template gave it a fill mode.
    float FillAmount() const { return paint.fillAmount; }
    void SetFillAmount(float value) { paint.fillAmount = value; }
    void SetChromaKey(bool value) { paint.chromaKey = value; }

    Color GetColor() const override { return paint.tint; }
    void SetColor(Color value) override { paint.tint = value; }

    bool CanShrink() const override { return false; }
    void Describe(Fields& fields) override;

private:
    float ContentWidth() const override;
    float ContentHeight(float width) const override;
    void Paint(DrawList& list) override;

    TexturePtr texture;
    ImagePaint paint;
    Fit fit = Fit::Contain;
};

/// Shows a fraction from 0 to 1: as a bar over its shape, or as a ring or pie filled clockwise from the top.
class Gauge : public Widget
{
public:
    enum class Form
    {
        Bar,
        BarFromRight,
        Ring
    };

    float Value() const { return value; }
    void SetValue(float fraction) { value = fraction > 0 ? std::min(fraction, 1.f) : 0; }

    Color GetColor() const override { return color; }
    void SetColor(Color fill) override { color = fill; }

    void Describe(Fields& fields) override;

private:
    void Paint(DrawList& list) override;
    void PaintBar(DrawList& list) const;

    Form form = Form::Bar;
    float value = 0;
    float thickness = 0; ///< Of a ring; 0 makes a pie.
    Color color;
};

/// Coloured triangles, given in the widget's own units by whoever drives it.
class Triangles : public Widget
{
public:
    /// Every three corners are a triangle.
    void SetCorners(std::vector<ColoredVertex> value) { corners = std::move(value); }
    const std::vector<ColoredVertex>& Corners() const { return corners; }

    void Describe(Fields& fields) override;

private:
    void Paint(DrawList& list) override { list.Triangles(corners, texture); }

    std::vector<ColoredVertex> corners;
    TexturePtr texture;
};

/// Darkens its rectangle but for two spotlights. It stops touches everywhere, inside them too.
class Dimmer : public Widget
{
public:
    Dimmer() { blocks = true; }

    /// `index` is 0 or 1.
    Spotlight& Light(int index) { return lights.at(index); }

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

    void Describe(Fields& fields) override;

private:
    void Paint(DrawList& list) override { list.Dimming(LocalRect(), color, lights[0], lights[1]); }

    std::array<Spotlight, 2> lights;
    Color color{0, 0, 0, 0.75f};
};
}
