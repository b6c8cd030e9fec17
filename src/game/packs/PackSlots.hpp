#pragma once

#include "engine/Api.hpp"
#include "records/Json.hpp"
#include "records/PlayerData.hpp"

// The packs of the home screen.

namespace Ferrowind
{
class UIAnimation;

/// One won pack, which is locked, then unlocking, and then ready. A tap offers what fits.
class PackTimeUI : public Component
{
public:
    Ref<PackTimeUI> Setup(PlayerPackPtr pack);
    void Describe(Fields& fields) override;

    /// With the pack's rewards.
    Event<Json> opened;

private:
    Routine ShowStateCR();
    void OptionAction();
    Routine StartUnlock();
    Routine UnlockWithToken();
    Routine UnlockVideoAds();
    Routine Open();

    Ref<Image> packImage;
    Ref<Widget> availableToOpenContainer;
    Ref<Text> availableToOpenTime;
    Ref<Widget> buyToOpenContainer;
    Ref<Text> valueToBuy;
    Ref<Text> timeToOpen;
    Ref<Widget> adVideo;
    Ref<Widget> readyToOpenContainer;
    Ref<UIAnimation> openNowText;
    PlayerPackPtr packData;
};

/// The pack that wins fill up.
class PackAccompUI : public Component
{
public:
    Ref<PackAccompUI> Setup(const PlayerAccompData& progress);
    void Describe(Fields& fields) override;

    /// With the pack's rewards.
    Event<Json> opened;

private:
    void OpenAction() { StartRoutine(OpenCR()); }
    Routine OpenCR();
    Routine IntroduceCR();

    Ref<Image> packImage;
    Ref<Text> quantityText;
    Ref<Gauge> quantityBar;
    Ref<Widget> openLabel;
    Ref<Button> openButton;
};

/// Holds them all, and reveals what an opened one has brought.
class PackShelfUI : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartRoutine(StartCR()); }
    Routine StartCR();
    void SetPacks();
    void ShowPackContent(const Json& rewards);
    void ShowContent(const Json& rewards);

    Ref<Widget> packHolder;
    Ref<Widget> packAccomplishHolder;
    Template packTime;
    Template packAccomp;
    Template emptySlot;
};
}
