#pragma once

#include "engine/Api.hpp"
#include "engine/audio/AudioClip.hpp"

namespace Ferrowind
{
class CharacterLPHelper;
class CharacterMPHelper;
struct AvatarData;
}

/// Loading by relative address. Nothing here throws: a failure is one error line and an empty result. What is awaited
/// arrives in the next frame.
namespace Ferrowind::ContentUtil
{
bool CheckRemoteContentExist(std::string_view file);

/// Calls `load` with the address, at once.
template <class Loader>
auto TryLoad(const std::string& file, Loader load) -> decltype(load(file))
{
    try
    {
        return load(file);
    }
    catch (const std::exception& failure)
    {
        Log::Error("{} - {}", file, failure.what());
        return {};
    }
}

/// These two do not wait.
TexturePtr ReadTexture(const std::string& file);
std::optional<std::string> ReadText(const std::string& file);

Task<TexturePtr> LoadSprite(std::string file);
Task<std::optional<std::string>> LoadText(std::string file);
Task<Template> LoadTemplate(std::string file);
AudioClipPtr LoadAudio(const std::string& file);

/// A place in the world for a new instance.
struct Placement
{
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

/// A new instance of a template, made at once; it keeps the template's own placement unless one is given.
Ref<Object> Instantiate(const std::string& file, const std::string& name, const Ref<Object>& parent,
                        const std::optional<Placement>& placement = {});

/// The same, named after `T`, whose component it gives.
template <class T>
Ref<T> Instantiate(const std::string& file, const Ref<Object>& parent, const std::optional<Placement>& placement = {})
{
    const Ref<Object> object = Instantiate(file, TypeName<T>(), parent, placement);
    return object ? object->GetComponent<T>() : nullptr;
}

/// The same in the next frame. If `parent` is destroyed meanwhile, nothing is made.
template <class T>
Task<Ref<T>> LoadContent(std::string file, Ref<Object> parent, std::optional<Placement> placement = {})
{
    const bool needsParent = bool(parent);
    co_await NextFrame();
    co_return needsParent && !parent ? nullptr : Instantiate<T>(file, parent, placement);
}

/// The undressed character of the avatar's gender and body, out of sight until its scene places it.
Task<Ref<CharacterLPHelper>> LoadCharacterLPModel(std::shared_ptr<AvatarData> avatar, Ref<Object> parent);
Task<Ref<CharacterMPHelper>> LoadCharacterMPModel(std::shared_ptr<AvatarData> avatar, Ref<Object> parent);

/// Adds an arena to the present scene, and gives its root.
Task<Ref<Object>> LoadGym(std::string file);
}
