#pragma once

#include "engine/Api.hpp"
#include "game/core/Value.hpp"

namespace Ferrowind
{
class Camera;

/// What every picture theme has: the events through which it reports to the scene, and the means to take a picture
/// and to upload it.
class NFTBaseTheme : public Component
{
public:
    /// Gets a picture's public address, or none when the upload failed.
    using UploadCallback = std::function<void(std::optional<std::string>)>;

    /// One run. An override awaits this one first.
    virtual Routine GenerateActionCR(Ref<Object> holder, Ref<Camera> camera, bool saveLocal);

    /// The middle half of what the run's camera sees, in the next frame.
    Task<TexturePtr> GetTexture();

    /// `type` and `folder` become two levels of the picture's address. A failure is not tried again.
    void UploadImage(TexturePtr texture, std::string type, std::string folder, UploadCallback completeCallback = {});

    Event<TexturePtr> onNFTBaseThemeTextureEvent;
    Event<TexturePtr> onNFTBaseThemeTextureBackgroundEvent;
    Event<std::string> onNFTBaseThemeStatusEvent;

protected:
    /// `themeName` begins each of its log lines.
    explicit NFTBaseTheme(std::string themeName) : logSource(std::move(themeName)) {}

    void Warn(std::string_view text) const;

    Ref<Camera> bgCamera;
    Ref<Object> contentHolder;
    bool saveLocalImage = false;

private:
    Routine UploadImageCR(TexturePtr texture, std::string type, std::string folder, UploadCallback completeCallback);

    std::string logSource;
};
}
