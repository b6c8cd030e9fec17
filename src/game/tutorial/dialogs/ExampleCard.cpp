/*
 * Fills an example card in a tutorial dialog from the catalogue, once, when the component is
 * created. The card is cloned first, so that raising its level to at least 1 leaves the
 * catalogue's own untouched.
 */
#include "game/tutorial/dialogs/ExampleCard.hpp"

#include "game/match/ClashUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/cards/CardUtil.hpp"

namespace Ferrowind
{
DODU_COMPONENT(ExampleCard);

void ExampleCard::Describe(Fields& fields)
{
    DODU_BIND(fields, face);
    DODU_BIND_OPTIONAL(fields, usesUI, outcomes);
    DODU_SETTINGS(fields, card, build, uses);
}

void ExampleCard::OnCreate()
{
    const CardPtr original = CardUtil::Find(card);
    if (!original)
        return Log::Error("The catalogue lacks the example card {}", card);
    const CardPtr copy = CardUtil::Clone(*original);
    copy->content.lv = std::max(copy->content.lv, 1);
    face->Setup(copy).Affinity(true);

    // A fixed `build` wins. Without one, and without a local player, the face gets no power from
    // here.
    if (build)
        face->CardBuild(*build);
    else if (const Ref<MatchManagerEntity> player = MatchManager::Instance()->LocalEntity())
    {
        // What the card is worth in the opponent's hands against the player: the power that a defence must meet.
        const Ref<MatchManagerEntity> opponent = MatchManager::Instance()->RemoteEntity();
        // Works on a further clone, which keeps the shown copy out of the calculation. With no
        // opponent, the player's own values stand in for the other side.
        face->CardBuild(ClashUtil::CardAndBuild(*CardUtil::Clone(*copy), (opponent ? opponent : player)->model.at,
                                                player->model.at, false));
    }
    if (usesUI)
        usesUI->Setup(uses == 0, uses, uses);
    if (outcomes)
        outcomes->Setup(*copy);
}
}
