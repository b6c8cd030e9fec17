#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Ferrowind
{
/// A sound file: WAV, Ogg or MP3. Only its header is read until a speaker needs the rest.
class AudioClip
{
public:
    /// Throws when the file is no sound.
    explicit AudioClip(std::filesystem::path file);

    const std::filesystem::path& File() const { return file; }
    float Length() const { return length; }

    /// Interleaved stereo at the given rate; empty when the file can no longer be read. Any thread may call it.
    std::vector<std::int16_t> Decode(int rate) const;

    /// What `Mixer::Played` lists it as: its address.
    std::string name;

private:
    std::filesystem::path file;
    float length = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
}
