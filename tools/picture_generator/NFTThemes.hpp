#pragma once

#include "picture_generator/NFTBaseTheme.hpp"
#include "picture_generator/NFTTraits.hpp"
#include "records/AvatarData.hpp"

#include <atomic>
#include <set>
#include <thread>

namespace Ferrowind
{
class CharacterMPHelper;

/// A theme whose run lists the combinations of its traits on a thread of its own, and then builds an avatar for each,
/// one after another. It reports its progress in every frame.
class NFTCombiningTheme : public NFTBaseTheme
{
public:
    /// For a theme that poses its camera: where it may stand, and what it then looks at.
    static constexpr std::array<Vec3, 4> cameraPositions{Vec3(0, 0.05f, 1.5f), Vec3(0, 1.05f, 1.5f),
                                                         Vec3(1, 0.05f, 1.5f), Vec3(-1, 0.05f, 1.5f)};
    static constexpr Vec3 lookPosition{0, 0.05f, 0};

    Routine GenerateActionCR(Ref<Object> holder, Ref<Camera> camera, bool saveLocal) override;

    /// A random name that this theme has not handed out yet.
    Task<std::string> GetName(std::string gender);

protected:
    /// `name` is also its output folder's. `maleText` is the gender that `GetName` takes for male.
    NFTCombiningTheme(std::string name, NFTTraits traits, std::string maleText);

    /// A copy of the first avatar of the catalogue whose id contains `text`; null when there is none.
    static AvatarPtr CopyFromCatalogue(std::string_view text);

private:
    /// The avatar of a figure such as "a_f_h" in a skin such as "3"; null when there is none.
    virtual AvatarPtr MakeAvatar(const std::string& figure, const std::string& skin) const = 0;

    void OnCreate() override;
    void OnUpdate() override;
    Task<std::vector<NFTData>> Combine();
    Task<bool> Create(NFTData combination);

    const std::string name;
    const NFTTraits traits;
    const std::string maleText;
    std::set<std::string> names;
    std::filesystem::path directory;

    Ref<CharacterMPHelper> avatar;
    std::string creatingStatus;
    int createCount = 0;
    bool creating = false;

    // Shared with the worker. `combinations` is the worker's alone while `combining` is set.
    std::vector<NFTData> combinations;
    std::atomic<int> combinationCount = 0;
    std::atomic<bool> combining = false;
    std::jthread worker; ///< Last, so that it is joined before anything that it uses is destroyed.
};

/// Every body in five skins and three hairs: 450 avatars.
class NFTTestTheme : public NFTCombiningTheme
{
public:
    NFTTestTheme();

private:
    AvatarPtr MakeAvatar(const std::string& figure, const std::string& skin) const override;
};

/// The lean body in a skin of its own and five hairs: 50 avatars.
class NFTHalloweenTheme : public NFTCombiningTheme
{
public:
    NFTHalloweenTheme();

private:
    AvatarPtr MakeAvatar(const std::string& figure, const std::string& skin) const override;
};
}
