#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// A quick-chat text on a card that fills its parent. With an arrow it is a speech bubble.
class ETextCardUI : public Component
{
public:
    static constexpr auto templateAddress = "UI/_Screen/EText/ETextCardUI.xml";

    void Setup(std::string textId, bool showLocalArrow, bool showRemoteArrow);
    const std::string& Id() const { return id; }

    void Describe(Fields& fields) override { DODU_BIND(fields, etextText, localArrow, remoteArrow); }

private:
    Ref<Text> etextText;
    Ref<Widget> localArrow;
    Ref<Widget> remoteArrow;
    std::string id;
};

/// Lets the card on whose object it sits grow, stay and shrink, and then raises `OnPlayComplete`.
class ETextPlayerUI : public Component
{
public:
    void Setup(std::string id) { StartTask(SpeakCR(std::move(id))); }

private:
    Routine SpeakCR(std::string id);
};

namespace AvatarUtil
{
/// Shows a speech bubble that fills `holder`, in place of what that held.
Ref<ETextPlayerUI> CreateETextSample(const std::string& id, bool local, const Ref<Widget>& holder);
}
}
