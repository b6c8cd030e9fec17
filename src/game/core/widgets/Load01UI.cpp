#include "engine/Api.hpp"

namespace Ferrowind
{
namespace
{
/// A busy icon, which turns slowly clockwise for as long as it is enabled.
class Load01UI : public Component
{
private:
    static constexpr float degreesPerSecond = -60;

    void OnEnable() override { angle = 0; }

    void OnUpdate() override
    {
        angle = std::fmod(angle + degreesPerSecond * Time::Delta(), 360.f);
        GetWidget().SetAngle(angle);
    }

    float angle = 0;
};
}

DODU_COMPONENT(Load01UI);
}
