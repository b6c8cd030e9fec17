/*
 * Writes the texts as one JSON file for each language, filed under group and key.
 */
#include "content_builder/frame/Job.hpp"
#include "content_builder/texts/TextSources.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Ferrowind::Builder
{
namespace
{
void WriteLanguageFiles(const std::vector<TextGroup>& groups, Output& out)
{
    for (std::size_t language = 0; language < Languages.size(); ++language)
    {
        // Ordered, so that groups and keys stay as the sources list them.
        nlohmann::ordered_json table;
        for (const TextGroup& group : groups)
            for (const Text& text : group.texts)
                table[group.name][text.key] = text.wordings[language];
        out.Bytes(fmt::format("Manager/Language/{}.json", Languages[language]), table.dump(1));
    }
}

void PlanTexts(Plan& plan)
{
    // The folder is looked up now and copied into the job, so the run does not need the plan.
    plan.Add({.name = "languages",
              .inputs = {plan.Source("texts"), plan.Source("cards/situations")},
              .run = [folder = plan.Source("")](Output& out) { WriteLanguageFiles(ReadTexts(folder), out); }});
}

const RegisterJob job({"texts", PlanTexts});
}
}
