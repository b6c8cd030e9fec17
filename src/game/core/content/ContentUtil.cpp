/*
 * Loads textures, texts, templates, sounds and characters by file name. The calls funnel through
 * TryLoad, directly or by way of LoadNow, which picks the Content method to use. The task versions
 * wait a frame and then do the same load in one go, so they delay the work rather than spread it
 * out.
 */
#include "game/core/content/ContentUtil.hpp"

#include "engine/audio/AudioSource.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/core/content/AssetManager.hpp"

namespace Ferrowind::ContentUtil
{
namespace
{
template <class Result, class Loader>
Result LoadNow(const std::string& file, Loader load)
{
    return TryLoad(file, [&](const std::string& address) -> Result { return (Content::Current().*load)(address); });
}

// The file name is taken by value, since it is used a frame later, when a caller's string may no
// longer exist.
template <class Result, class Loader>
Task<Result> LoadLater(std::string file, Loader load)
{
    co_await NextFrame();
    co_return LoadNow<Result>(file, load);
}

template <class Character>
Task<Ref<Character>> LoadCharacter(std::string stem, AvatarPtr avatar, Ref<Object> parent)
{
    // A `gd` of 0 gives MA and anything else FM; a `tp` other than 1 or 2 falls back to Lean. The
    // stem SK_CH_IN with gd 0 and tp 2 becomes SK_CH_IN_MA_Strong, which is both the file's name
    // and the object's.
    const int body = avatar->content.tp;
    const std::string name = fmt::format("{}_{}_{}", stem, avatar->content.gd == 0 ? "MA" : "FM",
                                         body == 1   ? "Fat"
                                         : body == 2 ? "Strong"
                                                     : "Lean");
    const Ref<Character> character =
        co_await LoadContent<Character>("Prefab/Characters/" + name + ".xml", parent, Placement{{100, 0, 0}});
    if (character)
        character->GetObject().SetName(name);
    co_return character;
}
}

bool CheckRemoteContentExist(std::string_view file)
{
    // The stored keys carry the content prefix, so it has to be added before the lookup. Until
    // AssetManager has loaded the catalogue, the set is empty and the answer is false.
    return AssetManager::Instance()->RemoteContentKeys().contains(std::string(Content::Prefix).append(file));
}

TexturePtr ReadTexture(const std::string& file)
{
    return LoadNow<TexturePtr>(file, &Content::LoadTexture);
}

std::optional<std::string> ReadText(const std::string& file)
{
    return LoadNow<std::optional<std::string>>(file, &Content::LoadText);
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
    // LoadAudioClip is passed as it is, because LoadNow only takes members of Content.
    return TryLoad(file, LoadAudioClip);
}

Ref<Object> Instantiate(const std::string& file, const std::string& name, const Ref<Object>& parent,
                        const std::optional<Placement>& placement)
{
    // Changes only what the caller gave: an empty name or a missing placement leaves the
    // template's own. It captures by reference, so it must not be kept beyond this call.
    const auto prepare = [&](Object& object) {
        if (!name.empty())
            object.SetName(name);
        if (!placement)
            return;
        object.SetPosition(placement->position);
        object.SetRotation(placement->rotation);
    };
    return TryLoad(file, [&](const std::string& address) {
        // The hook is handed to the instantiation itself instead of being applied to the finished
        // object.
        return Content::Current().LoadTemplate(address).Instantiate(parent, prepare);
    });
}

Task<Ref<CharacterLPHelper>> LoadCharacterLPModel(AvatarPtr avatar, Ref<Object> parent)
{
    return LoadCharacter<CharacterLPHelper>("SK_CH_IN", std::move(avatar), std::move(parent));
}

Task<Ref<CharacterMPHelper>> LoadCharacterMPModel(AvatarPtr avatar, Ref<Object> parent)
{
    return LoadCharacter<CharacterMPHelper>("SK_CH_HR", std::move(avatar), std::move(parent));
}

Task<Ref<Object>> LoadGym(std::string file)
{
    co_await NextFrame();
    // The gym gets no parent and keeps the name and placement of its template.
    co_return Instantiate(file, "", nullptr);
}
}
