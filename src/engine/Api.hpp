#pragma once

// All that the game may ask of the engine. Everything happens on the main thread, and each frame runs in this order:
//
//   1. a requested scene load        Scene::Load, then Scene::loaded
//   2. replies from services
//   3. touches and keys              Button::clicked, TapListener, DragListener
//   4. OnStart, then OnUpdate
//   5. tweens
//   6. waiting routines
//   7. OnStart, then OnLateUpdate
//   8. routines that wait for EndOfFrame
//   9. OnDestroy; from here on a Ref to what was destroyed is null
//
// Cameras, models, animators and sound sources have headers of their own in render/, animation/ and audio/.

#include "base/Log.hpp"
#include "base/Random.hpp"
#include "engine/content/Content.hpp"
#include "engine/content/Fields.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Controls.hpp"
#include "engine/ui/Graphics.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Ui.hpp"

namespace Ferrowind
{
/// The run's seeded random numbers.
Random& Rng();

namespace Application
{
/// Quits when this frame ends, after the `OnQuit` hooks.
void Quit();

/// For files that outlast the run.
const std::filesystem::path& DataFolder();

/// Such as "pt_BR" or "en"; may be empty.
const std::string& SystemLanguage();

/// Without a window these two only write to the log.
void OpenUrl(const std::string& url);
void CopyToClipboard(const std::string& text);
}

namespace Display
{
/// The canvas in units: at least 1920 by 1080, and more along the side on which the window is longer.
Vec2 Size();

/// The part of the canvas that no notch or system bar covers.
Rect SafeArea();
}

/// The one finger, whatever it is over.
namespace Input
{
Vec2 PointerPosition();
bool IsDown();

/// These four speak of this frame.
bool WasPressed();
bool WasReleased();
bool WasBackPressed();
/// A tenth of the pointer's horizontal movement.
float HorizontalAxis();
}
}
