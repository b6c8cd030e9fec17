#pragma once

#include "engine/audio/Mixer.hpp"

#include <future>
#include <map>

struct Mix_Chunk;

namespace Ferrowind
{
/// The sound device. It plays the mixer's voices, each on a channel of its own.
class Speaker
{
public:
    /// Null when there is no device.
    static std::unique_ptr<Speaker> Open();
    ~Speaker();

    /// With every channel taken, the voice stays unheard.
    void Add(std::shared_ptr<const Voice> voice);

    /// Brings every channel in line with its voice.
    void Follow(bool suspended);

private:
    using Samples = std::vector<std::int16_t>;

    struct Channel
    {
        std::shared_ptr<const Voice> voice;
        std::shared_future<Samples> decoded;
        Samples playing; ///< The samples in the order in which they are heard.
        Mix_Chunk* chunk = nullptr;
    };

    Speaker();
    std::shared_future<Samples> Decode(const AudioClipPtr& clip);
    void Follow(int index, bool suspended);
    void Start(int index);
    void Release(int index);

    std::vector<Channel> channels;
    std::map<std::filesystem::path, std::shared_future<Samples>> effects;
};
}
