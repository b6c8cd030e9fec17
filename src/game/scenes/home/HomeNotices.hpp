#pragma once

#include "game/popups/CommonModals.hpp"

// What the home scene announces.
namespace Ferrowind
{
/// Congratulates on a new belt, and shows it.
class PopupHomeNewLevel : public PopupMessage1Modal
{
public:
    void ShowBelt(int level) const;
    void Describe(Fields& fields) override;

private:
    Ref<Image> beltImage;
    Ref<Image> pointImage;
};

/// The same for a new stripe.
class PopupHomeNewGrade : public PopupHomeNewLevel
{
};

/// All the news, newest first.
class PopupGameNews1Modal : public PopupBaseAlphaModal
{
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Text> gameNewsText;
};

/// Shows the belt of a level in two pictures that lie over each other.
void ShowBelt(int level, const Ref<Image>& belt, const Ref<Image>& stripes);
}
