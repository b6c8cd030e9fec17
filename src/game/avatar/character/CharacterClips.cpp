/*
 * Finds the clips for a fighter's situation or card by matching words in the names that two JSON
 * catalogues list. Both searches go through `Lookup`, then narrow the list by side, position or
 * outcome, and load what fits. The overrides helper edits its own list of slot and clip pairs,
 * which takes effect only when the caller hands `Pairs` back to the animator.
 */
#include "game/avatar/character/CharacterClips.hpp"

#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "engine/Api.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
namespace
{
using Keys = std::vector<std::string>;
using IdleCatalogue = std::map<std::string, std::vector<Keys>, std::less<>>;
using CardCatalogue = std::map<std::string, Keys, std::less<>>;

/// A member of a catalogue, which is read once and then kept. Empty when either is missing.
template <class Catalogue>
Catalogue::mapped_type Lookup(std::string_view address, std::string_view member)
{
    Content& content = Content::Current();
    // A missing catalogue is only logged, but one that does not parse throws from the loader
    // below, and the exception passes on to the caller.
    if (!content.Has(address))
    {
        Log::Warning("There is no list of clips at {}", address);
        return {};
    }
    const auto catalogue = content.Cached<const Catalogue>(address, [](const std::filesystem::path& file) {
        return std::make_shared<const Catalogue>(ParseJson(Files::Read(file)).get<Catalogue>());
    });
    const auto found = catalogue->find(member);
    return found == catalogue->end() ? typename Catalogue::mapped_type() : found->second;
}

std::string_view IdleMarker(std::string_view situation, Position position, bool local)
{
    constexpr std::string_view Upright[] = {"Pre", "Greating", "Standing"};
    constexpr std::string_view FaceToFace[] = {"HalfGuard", "HalfGuardDeep", "OpenGuard", "ClosedGuard",
                                               "HundredKg", "FourStand",     "Mounted"};
    // Upright fighters are told apart by side, since neither is on top; in the other situations
    // the position decides.
    if (std::ranges::count(Upright, situation) > 0)
        return local ? "_l_" : "_r_";
    if (std::ranges::count(FaceToFace, situation) > 0)
        return position == Position::Top ? "_a_" : "_b_";
    return position == Position::Top ? "_t_" : "_d_";
}

/// The best first. "_b_" marks the pair of clips whose winner lies below, "_c_" the pair whose winner is on top.
Keys CardPatterns(const std::string& name, Position position, bool win)
{
    const char* outcome = win ? "_win" : "_lose";
    if (position == Position::All)
        return {name + outcome};
    // Both fighters of a pair reach the same letter: the winner at the bottom gets "_b_win" and
    // the loser on top "_b_lose", while a winner on top gets "_c_win" and the loser below
    // "_c_lose".
    const bool winnerBelow = win == (position == Position::Bottom);
    return {name + (winnerBelow ? "_b" : "_c") + outcome, name + outcome};
}
}

std::vector<ClipPtr> AnimationUtil::GetIDLEClip(std::string_view situation, Position position, bool local)
{
    const std::string_view marker = IdleMarker(situation, position, local);
    std::vector<ClipPtr> clips;
    // The order of the catalogue is kept, and a clip that fails to load keeps its place as null,
    // so that the lists of two fighters still match index by index.
    for (const Keys& group : Lookup<IdleCatalogue>("Clips/Character/LP/IDLE/idle.json", situation))
        for (const std::string& key : group)
            if (Strings::Contains(Strings::Lower(key), marker))
                clips.push_back(ContentUtil::TryLoad(key, LoadClip));
    return clips;
}

ClipPtr AnimationUtil::GetCardClip(std::string_view cardId, std::string_view situation, Position position, bool win)
{
    // Only the part before the first underscore counts: "armbar_12" gives "armbar", or "armbare"
    // in the situation "Fim". An id without an underscore is used whole.
    const std::string name = fmt::format("{}{}", cardId.substr(0, cardId.find('_')), situation == "Fim" ? "e" : "");
    const Keys keys = Lookup<CardCatalogue>("Clips/Character/LP/Card/card.json", name);
    // The patterns form the outer loop, so a clip for the exact position wins over a general one
    // wherever it stands in the list. Only the file's stem is compared, which keeps folder names
    // from matching.
    for (const std::string& pattern : CardPatterns(name, position, win))
        for (const std::string& key : keys)
            if (Strings::Contains(Strings::Lower(std::filesystem::path(key).stem().string()), pattern))
                return ContentUtil::TryLoad(key, LoadClip);
    return nullptr;
}

ClipPtr AnimationClipOverridesHelper::Item(std::string_view name) const
{
    const auto found = std::ranges::find(pairs, name, &Animator::Overrides::value_type::first);
    return found == pairs.end() ? nullptr : found->second;
}

void AnimationClipOverridesHelper::SetItem(std::string_view name, ClipPtr clip)
{
    const auto found = std::ranges::find(pairs, name, &Animator::Overrides::value_type::first);
    if (found != pairs.end())
        found->second = std::move(clip);
}
}
