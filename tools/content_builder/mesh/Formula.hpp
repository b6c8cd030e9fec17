#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ferrowind::Builder
{

/// Named numbers that the formulas of a source may use.
using Measures = std::map<std::string, float, std::less<>>;

/// Evaluates formulas such as "2 5*girth (1+t)/2", which blanks or commas separate. They may use + - * /, brackets,
/// measures, and sin(), cos() (of degrees) and abs(). Throws on anything else.
std::vector<float> EvaluateFormulas(std::string_view text, const Measures& measures);

}
