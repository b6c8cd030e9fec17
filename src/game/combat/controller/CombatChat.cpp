/*
 * Two events lead to one Show method. A choice by the player is checked against the ids that the
 * current avatar owns, shown on the local side and then sent on. A message from the opponent is
 * checked against the ids that the game knows and shown on the remote side, without an answer.
 * Show itself checks nothing, so a new caller has to check the id first.
 */
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/CombatView.hpp"
#include "game/combat/Fight.hpp"
#include "game/combat/emotes/ETextPlayerUI.hpp"
#include "game/combat/emotes/EmotePlayerUI.hpp"
#include "game/core/EventUtil.hpp"

namespace Ferrowind
{
namespace
{
bool Holds(const std::optional<std::vector<std::string>>& ids, const std::string& id)
{
    // A missing list holds nothing, so its ids are refused like unknown ones.
    return ids && std::ranges::count(*ids, id) > 0;
}
}

/// Shows the emotes and quick-chat texts of both players, and sends the player's own to the opponent.
class CombatChat : public ControllerBase<CombatView, CombatModel>
{
    void OnStart() override
    {
        EventUtil::Emote::OnSelected.Subscribe(this, &CombatChat::OnSelected);
        EventUtil::Emote::OnRemotePlay.Subscribe(this, &CombatChat::OnRemotePlay);
    }

    void OnSelected(const std::string& id)
    {
        const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
        const bool isEmote = avatar && Holds(avatar->content.em, id);
        const bool isText = avatar && Holds(avatar->content.tm, id);
        // An id that is in neither list, or a player without an avatar, ends here before anything
        // is shown or sent. An id in both lists would count as an emote.
        if (!isEmote && !isText)
            return;
        Show(id, isEmote, true);
        Fight::Side(true).SendEmote(id, isEmote);
    }

    void OnRemotePlay(const Values& data)
    {
        // The message must be exactly an id followed by the flag for emotes. The length is checked
        // before either value is read, and a wrong one leaves both empty, so the message is
        // dropped.
        const auto id = data.size() == 2 ? data[0].As<std::string>() : std::nullopt;
        const auto isEmote = data.size() == 2 ? data[1].As<bool>() : std::nullopt;

        // The id becomes the address of a template, so only one that the game knows is let through.
        if (id && isEmote && Holds(*isEmote ? AvatarUtil::GetEmotes() : AvatarUtil::GetETexts(), *id))
            Show(*id, *isEmote, false);
    }

    void Show(const std::string& id, bool isEmote, bool local)
    {
        const CombatModel& model = Model();
        if (isEmote)
            AvatarUtil::CreateEmoteSample(id, local, true,
                                          local ? model.combatLocalEmoteHolder : model.combatRemoteEmoteHolder);
        else
            AvatarUtil::CreateETextSample(id, local,
                                          local ? model.combatLocalETextHolder : model.combatRemoteETextHolder);
    }
};

DODU_COMPONENT(CombatChat);
}
