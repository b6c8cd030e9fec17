#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/Enums.hpp"

namespace Ferrowind
{
/// The banner that says how a fight ended. The callback given to `Show` runs at the first touch on it.
class CombatEndUI : public UIBase
{
public:
    /// A pair with which no fight ends changes only the hint.
    void SetResult(ResolutionMatch resolution, StateMatch state, bool showTouchText);
    /// Says what ended the fight, in place of the usual words of that ending.
    void SetCause(const std::string& cause) { messageText->SetText(cause); }
    void EndAction() { Invoke(std::exchange(completeCallback, {})); }

    void Describe(Fields& fields) override;

private:
    void InitializeAnimation() override;
    void ShowAnimation(Action onTouch) override;
    void HideAnimation(Action onHidden) override;

    Ref<Widget> banner;
    Ref<Text> turnText;
    Ref<Text> messageText;
    Ref<Icon> cardImage;
    Ref<Widget> touchText;
    Ref<Widget> confetti;
    std::vector<Ref<Widget>> tinted; ///< What takes the colour of the result.
    Color winColor;
    Color loseColor;
    Color tieColor;
    Action completeCallback;
};
}
