// Every sound as "Sounds/<name>.wav", and the map from a sound's key to its files.

#include "base/Strings.hpp"
#include "content_builder/frame/Job.hpp"
#include "content_builder/frame/Sources.hpp"
#include "content_builder/frame/Toml.hpp"
#include "content_builder/sounds/Effect.hpp"
#include "content_builder/sounds/Music.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Ferrowind::Builder
{
namespace
{
// Plans a job for each sound and notes its file in the map on the way. The planner lives only for
// the call of PlanAll, so the jobs copy what they need instead of pointing back to it.
class SoundPlanner
{
public:
    explicit SoundPlanner(Plan& plan) : plan(plan), instrumentsFile(plan.Source("sounds/instruments.toml")) {}

    void PlanAll()
    {
        for (const auto& file : plan.Files("sounds/music", ".toml"))
            PlanMusic(file);
        for (const auto& file : plan.Files("sounds/effects", ".toml"))
            PlanEffects(file);
        // The map is complete only after both loops, so its job has to come last.
        const std::string text = nlohmann::json(map).dump(1);
        plan.Add({.name = "map", .settings = text, .run = [=](Output& out) {
                      out.Bytes("Manager/Sound/sound.json", text);
                  }});
    }

private:
    /// Enters one more variant of the sound "<name>_<number>" in the map, and gives its address.
    std::string AddVariant(const std::string& key)
    {
        // The key "bark_3" gives the name "bark" at first and "bark-2" the second time. A key
        // without an underscore is used whole, since rfind then gives npos.
        auto& files = map[key];
        const std::string name = key.substr(0, key.rfind('_'));
        files.push_back(files.empty() ? name : fmt::format("{}-{}", name, files.size() + 1));
        return fmt::format("Sounds/{}.wav", files.back());
    }

    void PlanMusic(const std::filesystem::path& file)
    {
        const std::string address = AddVariant(file.stem().string());
        // The path is copied under a name of its own, as naming the member inside would capture
        // the planner's this.
        const auto render = [=, instruments = instrumentsFile](Output& out) {
            out.Bytes(address, EncodeWav(RenderMusic(file, ReadInstruments(instruments))));
        };
        plan.Add({.name = address, .inputs = {file, instrumentsFile}, .run = render});
    }

    void PlanEffects(const std::filesystem::path& file)
    {
        // Read while planning, since the recipes decide which jobs there are.
        for (const auto& [name, node] : ReadTomlSource(file))
        {
            const toml::table* family = node.as_table();
            if (!family)
                throw SourceError(file, LineOf(node), "a sound belongs under a [family]");
            const Effect shared{.loudness = (*family)["loudness"].value_or(-20.0f),
                                .room = (*family)["room"].value_or(0.0f),
                                .loop = (*family)["loop"].value_or(0.0f)};
            // The settings of the family stand in the same table as its sounds. They are numbers,
            // so the test for a string passes them by.
            for (const auto& [key, recipes] : *family)
                if (recipes.is_string())
                    PlanVariants(file, std::string(key.str()), recipes.value_or(""), shared);
        }
    }

    void PlanVariants(const std::filesystem::path& file, const std::string& key, std::string_view recipes,
                      Effect effect)
    {
        // The recipes between the bars are variants, numbered in the order they are written.
        // `effect` is a copy that changes with each pass, and each job captures it as it is then.
        for (const std::string& recipe : Strings::Split(recipes, '|'))
        {
            effect.recipe = recipe;
            const std::string address = AddVariant(key);
            const auto render = [=, instruments = instrumentsFile](Output& out) {
                out.Bytes(address, EncodeWav(std::array{RenderEffect(effect, ReadInstruments(instruments))}));
            };
            plan.Add({.name = address, .inputs = {file, instrumentsFile}, .run = render});
        }
    }

    Plan& plan;
    std::filesystem::path instrumentsFile;
    // By full key, with the number that the file names leave out.
    std::map<std::string, std::vector<std::string>> map;
};

// An object at namespace scope, so its constructor registers the job without a call from
// elsewhere.
const RegisterJob job({"sounds", [](Plan& plan) { SoundPlanner(plan).PlanAll(); }});
}
}
