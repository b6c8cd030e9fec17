#pragma once

#include "game/popups/PopupBaseModal.hpp"
#include "records/FlagData.hpp"

namespace Ferrowind
{
/// One entry of the country picker.
class PlayerCountryUI : public Component
{
public:
    void Setup(FlagData country, bool selected);
    void Describe(Fields& fields) override;

    Event<FlagData> OnSelected;

private:
    void SelectAction() { OnSelected.Raise(flag); }

    Ref<Widget> backgroundImg;
    Ref<Image> countryFlag;
    Ref<Text> countryTitle;
    FlagData flag;
};

/// The country picker.
class PopupCountry1Modal : public PopupBaseModal
{
public:
    /// Gets nothing when the player closed the dialog without choosing.
    using Callback = std::function<void(std::optional<FlagData>)>;

    /// `userCountry` is the code to mark, in lower case.
    Ref<PopupCountry1Modal> Setup(std::string userCountry, Callback close);
    void Describe(Fields& fields) override;

private:
    Routine BuildListCR(std::string userCountry);
    void Choose(const std::optional<FlagData>& country);
    void CloseAction() { Choose(std::nullopt); }

    Ref<ScrollView> scrollView;
    Ref<Widget> contentHolder;
    Callback closeCallback;
};
}
