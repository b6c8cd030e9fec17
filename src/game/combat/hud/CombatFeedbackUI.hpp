#pragma once

#include "engine/Api.hpp"
#include "game/match/MatchConstants.hpp"

namespace Ferrowind
{
/// The coach's verdict on a round. A submission gets none.
class CombatFeedbackUI : public Component
{
public:
    using MoveCamera = std::function<Routine(MatchUtil::Constants::CameraView)>;

    /// After a clash that somebody won it first awaits `moveCamera`, which takes a second to reach that view.
    Routine ShowFeedback(MoveCamera moveCamera = {});
    Routine HideFeedback();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void Say(const std::string& key, Color color);

    Ref<Text> feedbackText;
    std::vector<Ref<Widget>> lineImages;
    Color winColor;
    Color lostColor;
    Color neutralColor;
};
}
