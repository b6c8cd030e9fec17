#pragma once

#include "engine/Api.hpp"
#include "game/core/Value.hpp"

/// Puts a picture into a widget by its bare name, so that no screen composes an address. The picture arrives in the
/// next frame; a missing one leaves the widget as it was. The callback runs in any case, so wrap it in `Guard`.
namespace Ferrowind::TextureUtil
{
void LoadBeltSprite(const std::string& name, Ref<Image> image, Action completeCallback = {});
void LoadBeltNewLevelSprite(const std::string& name, Ref<Image> image, Action completeCallback = {});
void LoadFlagSprite(const std::string& name, Ref<Image> image);
void LoadPackSprite(const std::string& name, Ref<Image> image, Action completeCallback = {});
void LoadBadgeSprite(const std::string& name, Ref<Image> image, Action completeCallback = {});
void LoadPackItemSprite(const std::string& name, Ref<Image> image);
void LoadProductIconSprite(const std::string& name, Ref<Image> image, Action completeCallback = {});

/// Shows the flag of a country code that may come from anybody, or hides the image when there is no such flag.
void ShowFlag(const std::string& country, Ref<Image> image);

Routine LoadFlagSpriteTK(const std::string& name, Ref<Image> image);
Routine LoadCardSprite(const std::string& name, Ref<Image> image);
Routine LoadEmoteSprite(const std::string& name, Ref<Image> image);

bool CheckProductIconSpriteExist(const std::string& name);

/// Downloads the picture of an event, in a routine of `behaviour`.
void LoadGymSprite(Behaviour& behaviour, const std::string& name, Ref<Image> image, Action completeCallback = {});
}
