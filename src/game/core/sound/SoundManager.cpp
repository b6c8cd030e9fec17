/*
 * Picks a random file for a sound from a JSON map and plays it on one of two sources of its own,
 * or on a source the caller hands in. Sources handed in are remembered, so that a later volume
 * change or a general stop reaches them too. `Initialize` has to run before anything is played, as
 * it reads the map and the stored volumes and creates the effect sources.
 */
#include "game/core/sound/SoundManager.hpp"

#include "game/core/content/ContentUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
namespace
{
const std::string effectVolumeKey = "EFFECTS_VOLUME";
const std::string sourceVolumeKey = "SOURCE_VOLUME";
constexpr float defaultVolume = 0.5f;
}

void SoundManager::Initialize()
{
    ParseJson(Content::Current().LoadText("Manager/Sound/sound.json")).get_to(data);
    effectVolume = Preferences::Current().GetFloat(effectVolumeKey, defaultVolume);
    sourceVolume = Preferences::Current().GetFloat(sourceVolumeKey, defaultVolume);
    for (Ref<AudioSource>* source : {&effectOneShotSource, &effectLoopSource})
    {
        *source = GetObject().AddComponent<AudioSource>();
        (*source)->SetVolume(effectVolume);
    }
}

AudioClipPtr SoundManager::PickVariant(Sound sound) const
{
    // The number is part of the key, so a sound inserted in the middle of the enum renumbers those
    // after it, and the map must follow: "ClosePopupUI_9" would become "ClosePopupUI_10".
    const std::string key = fmt::format("{}_{}", EnumName(sound), static_cast<int>(sound));
    const auto variants = data.find(key);
    if (variants == data.end() || variants->second.empty())
    {
        SystemUtil::Log<SoundManager>("The sound map has no " + key, LogType::Exception);
        return nullptr;
    }
    const std::string& file = Rng().Pick(variants->second);
    // An entry "tap" loads "Sounds/tap.wav", while "tap.mp3" keeps its own ending.
    const bool hasExtension = file.ends_with(".wav") || file.ends_with(".mp3");
    return ContentUtil::LoadAudio("Sounds/" + file + (hasExtension ? "" : ".wav"));
}

void SoundManager::PlayEffect(Sound sound)
{
    effectOneShotSource->PlayOneShot(PickVariant(sound));
}

void SoundManager::PlayEffect(const std::vector<Sound>& oneOf)
{
    // Chance works twice here: first among the sounds, then among the files of the chosen one.
    if (!oneOf.empty())
        PlayEffect(Rng().Pick(oneOf));
}

void SoundManager::PlayEffect(Sound sound, bool loop)
{
    effectLoopSource->SetClip(PickVariant(sound));
    effectLoopSource->loop = loop;
    effectLoopSource->Play();
}

void SoundManager::PlaySource(Sound sound, const Ref<AudioSource>& source, float seek)
{
    if (!source)
        return;
    // Dead entries are dropped before the search, and a source played repeatedly is still listed
    // once.
    if (std::ranges::count(LivingSources(), source) == 0)
        audioSources.push_back(source);
    source->SetClip(PickVariant(sound));
    source->SetVolume(sourceVolume);
    source->Seek(seek);
    source->Play();
}

void SoundManager::StopSource(const Ref<AudioSource>& source)
{
    if (source)
        source->Stop();
}

void SoundManager::PauseSource(const Ref<AudioSource>& source)
{
    if (source)
        source->Pause();
}

void SoundManager::ContinueSource(const Ref<AudioSource>& source)
{
    if (source && !source->IsPlaying())
        source->Play();
}

void SoundManager::StopAllSources()
{
    std::ranges::for_each(LivingSources(), StopSource);
}

// A destroyed source compares equal to null and is erased here. The result is the member list
// itself, not a copy, so don't add to it while looping over it.
const std::vector<Ref<AudioSource>>& SoundManager::LivingSources()
{
    std::erase(audioSources, nullptr);
    return audioSources;
}

void SoundManager::SetEffectVolume(float value)
{
    effectVolume = value;
    Preferences::Current().SetFloat(effectVolumeKey, value);
    effectOneShotSource->SetVolume(value);
    effectLoopSource->SetVolume(value);
}

void SoundManager::SetSourceVolume(float value)
{
    sourceVolume = value;
    Preferences::Current().SetFloat(sourceVolumeKey, value);
    for (const Ref<AudioSource>& source : LivingSources())
        source->SetVolume(value);
}

void PlayEffect(Sound sound)
{
    SoundManager::Instance()->PlayEffect(sound);
}

DODU_COMPONENT(SoundManagerButtonMap);

void SoundManagerButtonMap::Describe(Fields& fields)
{
    const auto name = fields.Read<std::string>("sound");
    // Without the attribute the current sound stays. `named` can be empty only when a name was
    // given, so `*name` has a value in the message below.
    const auto named = name ? ParseEnum<Sound>(*name) : sound;
    if (!named)
        throw std::invalid_argument("there is no sound " + *name);
    sound = *named;
}

void SoundManagerButtonMap::OnCreate()
{
    if (const auto button = GetComponent<Button>())
        button->clicked.Subscribe(this, [this] { PlayEffect(sound); });
}
}
