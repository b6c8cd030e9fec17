#pragma once

#include "content_builder/frame/Bitmap.hpp"

#include <filesystem>
#include <map>

namespace Ferrowind::Builder
{
using SvgParameters = std::map<std::string, std::string>;

/// Replaces each {{name}} by its parameter and each {{>name}} by the file <partsFolder>/name.svg.
/// What is pasted is expanded too, and a part may be chosen by a parameter: {{>icons/{{icon}}}}.
std::string ExpandSvg(std::string svg, const SvgParameters& parameters, const std::filesystem::path& partsFolder = {});

/// Draws a document at the width and height that its root element states.
Bitmap RenderSvg(std::string_view svg);
}
