#pragma once

#include "game/popups/CommonModals.hpp"

namespace Ferrowind
{
/// Explains that the boards start again each season, and how ties are broken.
class PopupRankResetModal : public PopupBaseModal
{
};

/// Announces a season with a picture from the storage.
class PopupHomeNewSeason : public PopupBaseModal
{
public:
    /// Opens it when the rules ask for that and this announcement is new to the player; ends when it is accepted.
    static Routine ShowNewSeason();

    Ref<PopupHomeNewSeason> Setup(std::string language, Action accept);
    void Describe(Fields& fields) override;

private:
    Routine LoadPictureCR(std::string language);
    void AcceptAction() { CloseWith(acceptCallback); }

    Ref<Image> seasonImage;
    Action acceptCallback;
};
}
