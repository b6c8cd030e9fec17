#pragma once

#include "content_builder/moves/Posture.hpp"

#include <filesystem>
#include <map>

namespace Ferrowind::Builder
{
/// A move or an idle as the animator wrote it.
struct Sequence
{
    std::string name;
    std::filesystem::path file;
    Take take;
    /// A submission that works. Its `take` is the attempt that the opponent gets out of.
    std::optional<Take> tapOut;

    /// The telling moment, and the direction to see it from, in degrees.
    Both<Posture> picture;
    float pictureYaw = 75;
    float picturePitch = 20;
};

/// All of content/poses. docs/moves.md explains the files.
struct Choreography
{
    static Choreography Read(const std::filesystem::path& folder);

    const Sequence& Move(const std::string& name) const;

    std::map<std::string, Both<Posture>> poses;
    std::vector<Sequence> moves;
    /// Named after their list in the catalogue of idles; several may share a name.
    std::vector<Sequence> idles;
};
}
