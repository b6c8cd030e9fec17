/*
 * Runs a theme in two stages: a worker thread lists the combinations, then the coroutine builds an
 * avatar for each in turn. The worker shares its result and progress through members, with
 * `combining` telling who may touch the list. `OnUpdate` reports both stages in every frame,
 * whether or not a run is on. The concrete themes supply the traits and decide how a figure and a
 * skin become an avatar.
 */
#include "picture_generator/NFTThemes.hpp"

#include "base/Strings.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/match/opponent/NameUtil.hpp"
#include "game/player/ProductManager.hpp"
#include "records/Json.hpp"
#include "records/rules/ProductRules.hpp"

namespace Ferrowind
{
namespace
{
/// The letter that stands for a body type or a gender in an avatar's id.
std::string LetterOf(const std::string& traitId)
{
    static const std::map<std::string, std::string> letters{
        {"t0", "l"}, {"t1", "h"}, {"t2", "s"}, {"g0", "m"}, {"g1", "f"}};
    return letters.contains(traitId) ? letters.at(traitId) : "?";
}

// Splits the "id:colour" that `NFTTraits::Combine` writes: "hairmale1:#362F2F" gives the item
// "hairmale1" in the colour "#362F2F". The colon has to be there.
ProductPtr MakeHair(const std::string& hair)
{
    const std::size_t colon = hair.find(':');
    const auto product = std::make_shared<ProductData>();
    product->itemId = hair.substr(0, colon);
    product->content.cl = hair.substr(colon + 1);
    product->content.at.gp = "Hair";
    product->content.at.pf = static_cast<int>(ProductFilter::HAIR);
    return product;
}

std::string StatusLine(std::string_view step, bool running, int count)
{
    return fmt::format("{} {} {}", step, running ? "Running" : "Complete", count);
}
}

// The base is initialised first, so it still reads the parameter `name` before that is moved into
// the member. "Test" gives the log source "NFTTestTheme".
NFTCombiningTheme::NFTCombiningTheme(std::string name, NFTTraits traits, std::string maleText)
    : NFTBaseTheme("NFT" + name + "Theme"),
      name(std::move(name)),
      traits(std::move(traits)),
      maleText(std::move(maleText))
{
}

void NFTCombiningTheme::OnCreate()
{
    // Set once for each component, to the second, so repeated runs of one theme object share a
    // folder.
    directory = Application::DataFolder() / "_NFTs" / name / std::to_string(Time::UnixMs() / 1000);
}

void NFTCombiningTheme::OnUpdate()
{
    // Read once, because the worker may clear the flag at any moment and both uses below must
    // agree. While the list is being made, the second line keeps the text it last had.
    const bool isCombining = combining;
    if (!isCombining || creatingStatus.empty())
        creatingStatus = StatusLine("Creating", creating, createCount);
    onNFTBaseThemeStatusEvent.Raise(StatusLine("Combining", isCombining, combinationCount) + "\n" + creatingStatus);
}

Routine NFTCombiningTheme::GenerateActionCR(Ref<Object> holder, Ref<Camera> camera, bool saveLocal)
{
    co_await NFTBaseTheme::GenerateActionCR(holder, camera, saveLocal);
    // A folder that exists already makes the call return false without an error, so only `failure`
    // counts. The run goes on even then.
    if (std::error_code failure; !create_directories(directory, failure) && failure)
        Warn(fmt::format("cannot create {}: {}", directory.string(), failure.message()));

    createCount = 0;
    creating = true;
    const std::vector<NFTData> all = co_await Combine();
    for (const NFTData& combination : all)
    {
        if (co_await Create(combination))
            ++createCount;
        else
            Warn(fmt::format("skipped {} {} {} {} {}", combination.background, combination.type, combination.skin,
                             combination.gender, combination.hair));
    }
    creating = false;

    // The scene stops listening when the run ends, and should hear the last word.
    OnUpdate();
}

Task<std::vector<NFTData>> NFTCombiningTheme::Combine()
{
    combinationCount = 0;
    // Set before the thread starts; otherwise the wait below could end before the worker has
    // begun.
    combining = true;
    worker = std::jthread([this] {
        combinations = traits.Combine([this](int count) { combinationCount = count; });
        // Must stay the worker's last step, as it hands `combinations` over to the waiting
        // coroutine.
        combining = false;
    });
    // Waiting frame by frame keeps the app drawing during the listing; by the time of the join the
    // worker has nothing left to do.
    co_await Until([this] { return !combining; });
    worker.join();
    co_return combinations;
}

Task<bool> NFTCombiningTheme::Create(NFTData combination)
{
    // Gender "g1", type "t1" and skin "s3" become the figure "a_f_h" and the skin "3".
    const std::string figure = fmt::format("a_{}_{}", LetterOf(combination.gender), LetterOf(combination.type));
    const AvatarPtr data = MakeAvatar(figure, Strings::Replace(combination.skin, "s", ""));
    if (!data)
        co_return false;
    // Replaces all the items the catalogue's avatar came with, so the hair is the only one left.
    data->content.iv = {MakeHair(combination.hair)};

    // The one before stays until now, so that the stage is never empty.
    const Ref<CharacterMPHelper> model = co_await ContentUtil::LoadCharacterMPModel(data, contentHolder);
    // Returning here leaves the previous avatar on the stage; the caller logs the combination and
    // goes on with the next.
    if (!model)
        co_return false;
    co_await model->Setup(true, data);
    if (const Ref<CharacterMPHelper> previous = std::exchange(avatar, model))
        previous->DestroyObject();
    model->GetObject().SetPosition(Vec3(0));
    model->GetObject().SetLocalEuler(Vec3(0));
    co_return true;
}

AvatarPtr NFTCombiningTheme::CopyFromCatalogue(std::string_view text)
{
    for (const AvatarPtr& candidate : ProductManager::Instance()->avatarCatalog)
        if (candidate->itemId.find(text) != std::string::npos)
            return std::make_shared<AvatarData>(Copy(*candidate));
    return nullptr;
}

Task<std::string> NFTCombiningTheme::GetName(std::string gender)
{
    while (true)
    {
        // The set refuses a name it already holds, and then another is drawn in the next frame.
        // The iterator stays valid over that wait, as later insertions into a set do not move its
        // elements.
        const auto [drawn, isNew] = names.insert(NameUtil::GetRandomAvatarName(gender == maleText ? 0 : 1));
        co_await NextFrame();
        if (isNew)
            co_return *drawn;
    }
}

NFTTestTheme::NFTTestTheme()
    : NFTCombiningTheme("Test", NFTTraits::Of({{"t0"}, {"t1"}, {"t2"}}, {{"s1"}, {"s2"}, {"s3"}, {"s4"}, {"s5"}}, 3),
                        "g0")
{
}

AvatarPtr NFTTestTheme::MakeAvatar(const std::string& figure, const std::string& skin) const
{
    // "a_f_h" and "3" look for "a_f_h_3", so a skin that the catalogue lacks gives null and the
    // combination is skipped.
    return CopyFromCatalogue(figure + "_" + skin);
}

NFTHalloweenTheme::NFTHalloweenTheme() : NFTCombiningTheme("Halloween", NFTTraits::Of({{"t0"}}, {{"s6"}}, 5), "m") {}

// An avatar wears the skin with which its id ends, whether or not the catalogue has that one.
AvatarPtr NFTHalloweenTheme::MakeAvatar(const std::string& figure, const std::string& skin) const
{
    const AvatarPtr data = CopyFromCatalogue(figure);
    if (data)
    {
        // A catalogue id of "a_m_l_1" would become "a_m_l_1_6" for skin "s6". Both ids are kept
        // the same.
        data->itemId += "_" + skin;
        data->content.id = data->itemId;
    }
    return data;
}
}
