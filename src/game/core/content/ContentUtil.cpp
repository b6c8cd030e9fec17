#include "game/core/content/ContentUtil.hpp"

#include "engine/audio/AudioSource.hpp"
#include "game/core/content/AssetManager.hpp"

namespace Ferrowind::ContentUtil
{
namespace
{
template <class Result, class Loader>
Task<Result> LoadLater(std::string file, Loader load)
{
    co_await NextFrame();
    co_return TryLoad(file, [&](const std::string& address) -> Result { return (Content::Current().*load)(address); });
}
}

bool CheckRemoteContentExist(std::string_view file)
{
    return AssetManager::Instance()->RemoteContentKeys().contains(std::string(Content::Prefix).append(file));
}

Task<TexturePtr> LoadSprite(std::string file)
{
    return LoadLater<TexturePtr>(std::move(file), &Content::LoadTexture);
}

Task<std::optional<std::string>> LoadText(std::string file)
{
    return LoadLater<std::optional<std::string>>(std::move(file), &Content::LoadText);
}

Task<Template> LoadTemplate(std::string file)
{
    return LoadLater<Template>(std::move(file), &Content::LoadTemplate);
}

AudioClipPtr LoadAudio(const std::string& file)
{
    return TryLoad(file, LoadAudioClip);
}

Ref<Object> Instantiate(const std::string& file, const std::string& name, const Ref<Object>& parent,
                        const std::optional<Placement>& placement)
{
    const auto prepare = [&](Object& object) {
        if (!name.empty())
            object.SetName(name);
        if (!placement)
            return;
        object.SetPosition(placement->position);
        object.SetRotation(placement->rotation);
    };
    return TryLoad(file, [&](const std::string& address) {
        return Content::Current().LoadTemplate(address).Instantiate(parent, prepare);
    });
}

Task<Ref<Object>> LoadGym(std::string file)
{
    co_await NextFrame();
    co_return Instantiate(file, "", nullptr);
}
}
