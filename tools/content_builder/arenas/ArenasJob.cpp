// The arenas' scenery: arenas/scenery/<name>.xml becomes Models/Gyms/<name>.glb.

#include "content_builder/arenas/Scenery.hpp"
#include "content_builder/frame/Job.hpp"

namespace Ferrowind::Builder
{
namespace
{
// Adds one task for each scenery file, named after the address it writes.
void PlanArenas(Plan& plan)
{
    const std::filesystem::path props = plan.Source("arenas/props.xml");
    for (const std::filesystem::path& file : plan.Files("arenas/scenery", ".xml"))
    {
        const std::string address = "Models/Gyms/" + file.stem().string() + ".glb";
        // Captured by copy, as the file and address end with this pass of the loop.
        const auto build = [=](Output& out) { out.Bytes(address, EncodeGlb(BuildScenery(file, props))); };
        // The props are an input of every arena's task, beside its own file.
        plan.Add({.name = address, .inputs = {file, props}, .run = build});
    }
}

const RegisterJob job({"arenas", PlanArenas});
}
}
