#pragma once

#include "engine/audio/AudioSource.hpp"
#include "game/core/Manager.hpp"
#include "game/core/sound/Sound.hpp"

#include <map>

namespace Ferrowind
{
/// Plays effects on sources of its own, and music on sources that belong to the scenes. It keeps both volumes.
class SoundManager : public Manager<SoundManager>
{
public:
    void Initialize();

    /// One-shots, which may overlap.
    void PlayEffect(Sound sound);
    void PlayEffect(const std::vector<Sound>& oneOf);

    /// The single effect channel, which replaces what it was playing.
    void PlayEffect(Sound sound, bool loop);
    void StopEffect() { effectLoopSource->Stop(); }

    /// These do nothing to a source that is gone.
    void PlaySource(Sound sound, const Ref<AudioSource>& source, float seek = 0);
    static void StopSource(const Ref<AudioSource>& source);
    static void PauseSource(const Ref<AudioSource>& source);
    static void ContinueSource(const Ref<AudioSource>& source);
    void StopAllSources();

    float EffectVolume() const { return effectVolume; }
    float SourceVolume() const { return sourceVolume; }
    void SetEffectVolume(float value);
    void SetSourceVolume(float value);

private:
    AudioClipPtr PickVariant(Sound sound) const;
    const std::vector<Ref<AudioSource>>& LivingSources();

    std::map<std::string, std::vector<std::string>> data;
    float effectVolume = 0;
    float sourceVolume = 0;
    Ref<AudioSource> effectOneShotSource;
    Ref<AudioSource> effectLoopSource;
    std::vector<Ref<AudioSource>> audioSources;
};

/// Short for the manager's one-shot.
void PlayEffect(Sound sound);

/// Makes its button sound when tapped: `<Button component="SoundManagerButtonMap" sound="ButtonUI">`.
class SoundManagerButtonMap : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Sound sound = Sound::ButtonUI;
};
}
