#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// A button for an item with a timed effect. It shows how many the player holds and the effect's timer. A tap uses one
/// after asking, or leads to the shop.
class HomeItemUI : public Component
{
public:
    struct Item;

    explicit HomeItemUI(const Item& item) : item(item) {}
    void Describe(Fields& fields) override;

protected:
    /// Called in every frame.
    virtual void ShowEffect() = 0;
    virtual bool WouldHelp() const { return true; }

    const Item& item;
    Ref<Text> timeText;
    Ref<Widget> iconImageOn;

private:
    void OnUpdate() override;
    void UseAction() { StartTask(UseCR()); }
    Routine UseCR();

    Ref<Text> numUsesText;
};

/// One of the player's experience boosts.
class BoostUI : public HomeItemUI
{
public:
    using HomeItemUI::HomeItemUI;

private:
    void ShowEffect() override;
};

struct BoostXPUI : BoostUI
{
    BoostXPUI();
};

struct Boost4XXPUI : BoostUI
{
    Boost4XXPUI();
};

struct BoostXPCardUI : BoostUI
{
    BoostXPCardUI();
};

/// The current avatar's rest: its charges, the time until the next, and the drink that refills them.
class AvatareRestUI : public HomeItemUI
{
public:
    AvatareRestUI();
    void Describe(Fields& fields) override;

private:
    void ShowEffect() override;
    bool WouldHelp() const override;

    Ref<Gauge> barImage;
};
}
