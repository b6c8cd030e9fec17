/*
 * Holds what the themes share: the stage of the current run, the capture of a picture and its
 * upload. `GenerateActionCR` must have stored the camera before `GetTexture` is used. An upload
 * runs as a task of its own, and its outcome reaches the caller through the callback alone.
 */
#include "picture_generator/NFTBaseTheme.hpp"

#include "engine/render/Camera.hpp"
#include "game/backend/BackendUtil.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "protocol/Form.hpp"
#include "services/Services.hpp"

namespace Ferrowind
{
Routine NFTBaseTheme::GenerateActionCR(Ref<Object> holder, Ref<Camera> camera, bool saveLocal)
{
    contentHolder = holder;
    bgCamera = camera;
    saveLocalImage = saveLocal;
    co_await NextFrame();
}

Task<TexturePtr> NFTBaseTheme::GetTexture()
{
    co_await NextFrame();
    const glm::ivec2 size = bgCamera->PixelSize();
    // Keeps the full height and cuts a quarter off either side: a capture of 1920 by 1080 leaves
    // 960 by 1080, starting at x = 480.
    co_return Texture::FromBitmap(bgCamera->Capture(size.x, size.y).Crop(size.x / 4, 0, size.x / 2, size.y));
}

void NFTBaseTheme::UploadImage(TexturePtr texture, std::string type, std::string folder,
                               UploadCallback completeCallback)
{
    StartTask(UploadImageCR(std::move(texture), std::move(type), std::move(folder), std::move(completeCallback)));
}

// The parameters are taken by value because the coroutine goes on after `UploadImage` has
// returned.
Routine NFTBaseTheme::UploadImageCR(TexturePtr texture, std::string type, std::string folder,
                                    UploadCallback completeCallback)
{
    const ClientSettings& settings = BackendUtil::GetServices().Settings();
    const std::string file = fmt::format("{}.jpg", Time::UnixMs());
    const Form form{{{"file", texture->EncodeJpeg(), file, "image/jpg"},
                     {"key", settings.pictureUploadKey},
                     {"type", type},
                     {"folder", folder}}};
    const WebResponse response =
        co_await HttpUtil::SendSignedIn(form.Post(settings.webHostAddress + "/_dodu/upload_nft_picture.php"));

    // Stays empty on either kind of failure: a failed request, or an answer whose body contains
    // "Error" although the request itself went through. On success the address is put together
    // here and not read from the answer, so it has to agree with where the server stores the file.
    std::optional<std::string> address;
    if (HttpUtil::HasRequestError(response))
        Warn("upload picture fail: " + file);
    else if (response.body.find("Error") != std::string::npos)
        Warn(fmt::format("upload picture fail: {}: {}", file, response.body));
    else
        address = fmt::format("{}/_dodu/upload/nft/{}/{}/{}", settings.webHostAddress, type, folder, file);
    if (completeCallback)
        completeCallback(address);
}

void NFTBaseTheme::Warn(std::string_view text) const
{
    SystemUtil::Log(logSource, text, LogType::Warning);
}
}
