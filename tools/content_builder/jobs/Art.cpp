// Drawings. art/<address>.svg becomes <address>.png, unless a .json of the same name lies beside it:
// then it is a family, and the table says which pictures it yields.
//
//   { "defaults": { "trim": "#000" },
//     "variants": { "Textures/Belts/Blue.png": { "cloth": "#2F7DE1" },
//                   "Textures/Belts/Azul.png": "Textures/Belts/Blue.png" } }
//
// A variant that is a text is an alias. Fragments that drawings share lie in art/parts.

#include "content_builder/frame/Job.hpp"
#include "content_builder/frame/Sources.hpp"
#include "content_builder/frame/Svg.hpp"

#include <nlohmann/json.hpp>

namespace Ferrowind::Builder
{
namespace
{
using Json = nlohmann::ordered_json;

// Expands the drawing while planning, not in the job, and passes the result as the job's settings.
// The settings thus reflect the parameters and the shared fragments, which `inputs` doesn't list.
void AddPicture(Plan& plan, const std::filesystem::path& drawing, const std::string& address,
                const SvgParameters& parameters)
{
    std::string svg;
    try
    {
        svg = ExpandSvg(ReadSource(drawing), parameters, plan.Source("art/parts"));
    }
    catch (const std::exception& error)
    {
        // One drawing can yield many pictures, so the message names the address as well.
        throw SourceError(drawing, address + ": " + error.what());
    }
    const auto draw = [=](Output& out) {
        const auto picture = RenderSvg(svg);
        address.ends_with(".jpg") ? out.Jpeg(address, picture) : out.Png(address, picture);
    };
    plan.Add({.name = address, .inputs = {drawing}, .settings = svg, .run = draw});
}

SvgParameters WithValues(SvgParameters parameters, const Json& values)
{
    for (const auto& [name, value] : values.items())
    {
        // Replaces a value of the same name: a default trim of "#000" and a variant's "#FFF" give
        // "#FFF". Values that aren't texts are taken as JSON writes them, so the number 2 becomes
        // "2".
        parameters[name] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return parameters;
}

void AddFamily(Plan& plan, const std::filesystem::path& drawing, const std::filesystem::path& tableFile)
{
    const auto table = ReadJsonSource(tableFile);
    if (!table.contains("variants"))
    {
        throw SourceError(tableFile, "has no \"variants\"");
    }
    // Missing defaults count as none.
    const auto defaults = WithValues({}, table.value("defaults", Json::object()));
    for (const auto& variant : table["variants"].items())
    {
        const std::string& address = variant.key();
        if (!variant.value().is_string())
        {
            AddPicture(plan, drawing, address, WithValues(defaults, variant.value()));
            continue;
        }
        const auto target = variant.value().get<std::string>();
        // An alias has the table as its only input, as nothing is drawn for it.
        plan.Add({.name = address, .inputs = {tableFile}, .run = [=](Output& out) { out.Alias(address, target); }});
    }
}

void PlanArt(Plan& plan)
{
    for (const auto& drawing : plan.Files("art", ".svg"))
    {
        std::filesystem::path address = plan.AddressOf(drawing, "art");
        // Only the first folder counts: parts/Gem.svg is skipped, Textures/parts/Gem.svg isn't.
        if (*address.begin() == "parts")
        {
            continue;
        }
        // replace_extension changes its path in place, so it works on a copy of `drawing`.
        if (const auto table = std::filesystem::path(drawing).replace_extension(".json"); exists(table))
        {
            AddFamily(plan, drawing, table);
        }
        else
        {
            // Textures/Belts/Blue.svg becomes "Textures/Belts/Blue.png", with forward slashes
            // whatever the platform.
            AddPicture(plan, drawing, address.replace_extension(".png").generic_string(), {});
        }
    }
}

const RegisterJob art({"art", PlanArt});
}
}
