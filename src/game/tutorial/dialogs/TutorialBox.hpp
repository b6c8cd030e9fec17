#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// The coach's speech box. It stays where its template put it until it is given something to stand beside.
class TutorialBox : public Component
{
public:
    enum class Side
    {
        Above,
        Below,
        Right,
        Left
    };

    void Say(std::string title, std::string message);

    /// Moves next to a part of the canvas and points at it: on the preferred side, or else where it covers least of it,
    /// of what the panel round it shows, of the pointing hands and of what else the player reads on the screen.
    void PlaceBeside(const Rect& subject, Side preferred);

    void ShowTapHint(bool show) { tapHint->SetActive(show); }

    void Describe(Fields& fields) override { DODU_BIND(fields, titleText, messageText, arrow, tapHint); }

private:
    void OnCreate() override { HideEmptyLabels(); }
    void HideEmptyLabels();
    struct Placing
    {
        float slide = 0; ///< Across the side, from centred on the subject (0) to as far as its arrow reaches (-1, 1).
        bool standsOff = false; ///< Away from the subject, as far as the screen allows, rather than just beside it.
    };
    Rect PlaceOn(Side side, const Rect& subject, Placing placing) const;

    Ref<Text> titleText;
    Ref<Text> messageText;
    Ref<Widget> arrow;
    Ref<Widget> tapHint;
};
}
