/*
 * Moves cards onto a holder layer and back, with fades to cover the change. The order of `lifted`
 * gives each card its key on the layer, so Lift fills both together and Release clears the layer
 * by the same indices before Forget empties the list. Forget alone leaves the layer as it is.
 */
#include "game/tutorial/fight/CardLifts.hpp"

#include "game/core/widgets/HolderLayer.hpp"

namespace Ferrowind
{
namespace
{
constexpr float slowFade = 0.5f;
constexpr float quickFade = 0.25f;
constexpr float ringMargin = 18;

std::string KeyOf(std::size_t index)
{
    return fmt::format("Card{}", index + 1);
}
}

Routine CardLifts::Fade(HeldCards cards, float alpha, float seconds)
{
    Tween last;
    for (const Ref<Widget>& card : WidgetsOf(cards))
    {
        // A fade still running from an earlier step would pull the same opacity another way.
        Tween::Kill(card, Tween::Channel::Opacity);
        last = Tween::Fade(card, alpha, seconds);
    }
    // All fades start together and last equally long, so the last one stands for the rest.
    co_await Until([last] { return !last.IsPlaying(); });
}

Routine CardLifts::Lift(HeldCards cards, Ref<HolderLayer> layer, Pose pose)
{
    // Empties `lifted`, so that the keys start at Card1 again.
    Release();
    co_await Fade(cards, 0, slowFade);
    holderLayer = layer;
    for (const Ref<CombatCardHolderUI>& card : cards)
    {
        layer->Set(KeyOf(lifted.size()), card->GetObject());
        lifted.push_back(card);
        card->ShowHolder(false);
        if (pose == Pose::Raised)
            card->SelectAction();
    }
    co_await Fade(cards, 1, slowFade);
}

Routine CardLifts::Return()
{
    for (const Ref<CombatCardHolderUI>& card : lifted)
        card->UnselectAction();
    co_await PutBack(Frame::Hidden);
}

Routine CardLifts::PutBack(Frame frame)
{
    // A copy, because Release empties `lifted` and the second fade still needs the cards.
    const HeldCards cards = lifted;
    co_await Fade(cards, 0, quickFade);
    Release(frame);
    co_await Fade(cards, 1, slowFade);
}

void CardLifts::Release(Frame frame)
{
    for (std::size_t index = 0; index < lifted.size(); ++index)
        holderLayer->Set(KeyOf(index), nullptr);
    Forget(frame);
}

void CardLifts::Forget(Frame frame)
{
    for (const Ref<CombatCardHolderUI>& card : std::exchange(lifted, {}))
        if (card)
            card->ShowHolder(frame == Frame::Shown);
}

void CardLifts::OnDestroy()
{
    for (const Ref<Widget>& card : WidgetsOf(lifted))
        card->Destroy();
}

Ref<Widget> CardLifts::Mark(const CombatCardHolderUI& card, const Widget& part)
{
    const auto ring = Content::Current()
                          .LoadTemplate("Manager/Tutorial/Marker.xml")
                          .Instantiate<Widget>(card.GetCardUI()->GetObject());
    // A square on the longer side plus the margin: a part of 40 by 24 gets a ring of 58 by 58.
    ring->SetSize(Vec2(std::max(part.Width(), part.Height()) + ringMargin));
    ring->SetCanvasPosition(part.WorldRect().Centre());
    return ring;
}

std::vector<Ref<Widget>> WidgetsOf(const HeldCards& cards)
{
    std::vector<Ref<Widget>> widgets;
    for (const Ref<CombatCardHolderUI>& card : cards)
        if (card)
            widgets.emplace_back(card->GetWidget());
    return widgets;
}
}
