#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// The still picture of an emote.
class EmoteCardUI : public Component
{
public:
    static constexpr auto templateAddress = "UI/_Screen/Emote/EmoteCardUI.xml";

    /// Ends when the picture has come, or failed to.
    Routine Setup(std::string emoteId);
    const std::string& Id() const { return id; }

    void Describe(Fields& fields) override { DODU_BIND(fields, emoteImage); }

private:
    Ref<Image> emoteImage;
    std::string id;
};

/// Plays the emote on whose object it sits, and then raises `OnPlayComplete`. It is for its host to remove it.
class EmotePlayerUI : public Component
{
public:
    /// The opponent's is mirrored, but for a layer named "Lettering". With `scale` it grows in and shrinks out.
    void Setup(std::string id, bool local, bool scale) { StartTask(StartEmote(std::move(id), local, scale)); }

private:
    Routine StartEmote(std::string id, bool local, bool scale);
};

namespace AvatarUtil
{
/// Plays an emote so that it fills `holder`, in place of what that held. Null for an id that has no template.
Ref<EmotePlayerUI> CreateEmoteSample(const std::string& id, bool local, bool scale, const Ref<Widget>& holder);
}
}
