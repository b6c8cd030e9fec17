/*
 * Evaluates a text of formulas into a list of numbers by recursive descent. List calls Sum, Sum
 * calls Product and Product calls Factor, and this nesting lets * and / bind tighter than + and -.
 * The methods share `rest`, the part not read yet, and take from its front what they understand.
 * Whitespace and commas are skipped only between values, so a formula has no spaces inside.
 */
#include "content_builder/mesh/Formula.hpp"

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include <charconv>
#include <stdexcept>

namespace Ferrowind::Builder
{
namespace
{

class FormulaParser
{
public:
    FormulaParser(std::string_view text, const Measures& measures) : text(text), rest(text), measures(measures) {}

    std::vector<float> List()
    {
        std::vector<float> values;
        while (SkipSeparators())
        {
            values.push_back(Sum());
        }
        return values;
    }

private:
    bool SkipSeparators()
    {
        // min turns npos, the answer when only separators are left, into the full length.
        rest.remove_prefix(std::min(rest.find_first_not_of(" ,\t\r\n"), rest.size()));
        return !rest.empty();
    }

    bool Take(char sign)
    {
        const bool found = rest.starts_with(sign);
        rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    float Sum()
    {
        float value = Product();
        // Only a plus is taken here; a minus stays for Factor, which negates. 5-2*3 is thus 5 +
        // (-2 * 3) = -1, while "5 -2" is two values.
        while (rest.starts_with('+') || rest.starts_with('-'))
        {
            Take('+');
            value += Product();
        }
        return value;
    }

    float Product()
    {
        float value = Factor();
        while (true)
        {
            if (Take('*'))
            {
                value *= Factor();
            }
            else if (Take('/'))
            {
                value /= Factor();
            }
            else
            {
                return value;
            }
        }
    }

    float Factor()
    {
        if (Take('-'))
        {
            return -Factor();
        }
        if (Take('('))
        {
            const float value = Sum();
            return Take(')') ? value : Fail("a closing bracket");
        }
        return !rest.empty() && std::isalpha(static_cast<unsigned char>(rest.front())) ? Named() : Number();
    }

    float Number()
    {
        float value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        rest.remove_prefix(end - rest.data());
        return error == std::errc() ? value : Fail("a number");
    }

    float Named()
    {
        // The name runs up to a separator, operator or bracket, so sin30 would be looked up as one
        // measure.
        const std::string_view name = rest.substr(0, rest.find_first_of(" ,\t\r\n+-*/()"));
        rest.remove_prefix(name.size());
        if (name == "sin" || name == "cos")
        {
            // The argument is a single Factor in degrees: sin(30)*2 is 0.5 * 2 = 1.
            const float angle = glm::radians(Factor());
            return name == "sin" ? std::sin(angle) : std::cos(angle);
        }
        if (name == "abs")
        {
            return std::abs(Factor());
        }
        const auto measure = measures.find(name);
        return measure != measures.end() ? measure->second : Fail(fmt::format("a measure named {}", name));
    }

    // Never returns. The float type lets it stand in the conditional expressions above.
    float Fail(std::string_view missing) const
    {
        throw std::runtime_error(fmt::format("\"{}\" lacks {}", text, missing));
    }

    std::string_view text;
    std::string_view rest;
    const Measures& measures;
};

}

std::vector<float> EvaluateFormulas(std::string_view text, const Measures& measures)
{
    return FormulaParser(text, measures).List();
}

}
