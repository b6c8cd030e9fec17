// The rules and catalogues that the server loads as its GameData.

#include "content_builder/frame/Job.hpp"
#include "content_builder/gamedata/CardCatalogue.hpp"
#include "content_builder/gamedata/Catalogues.hpp"
#include "content_builder/gamedata/SourceRecords.hpp"
#include "records/data/GameData.hpp"

namespace Ferrowind::Builder
{
namespace
{
// Reads the card sources once and derives the cards, the rules and the starter hand from them, so
// that these agree. A fault found by CardSources::Read throws before the first file is handed to
// `out`.
void WriteCards(const std::filesystem::path& folder, const std::filesystem::path& starterFile, Output& out)
{
    const CardSources sources = CardSources::Read(folder);
    out.ServerFile("Catalogue/Cards.json", WithoutDefaults(ToJson(MakeCardCatalogue(sources))));
    out.ServerFile("Rules/CardHandRules.json", DumpJson(MakeCardHandRules(sources)));
    out.ServerFile("Rules/WinLoseRules.json", DumpJson(MakeWinLoseRules(sources)));

    auto starter = ReadRecord<StarterData>(starterFile);
    // Replaces whatever cards starter.json lists; the rest of the record is kept.
    starter.cards = MakeStarterCards(sources);
    out.ServerFile("Catalogue/Starter.json", DumpJson(ToJson(starter)));
}

void WriteCatalogues(const std::filesystem::path& folder, Output& out)
{
    out.ServerFile("Catalogue/Avatars.json", WithoutDefaults(ToJson(MakeAvatarCatalogue(folder))));
    out.ServerFile("Catalogue/Products.json", WithoutDefaults(ToJson(MakeProductCatalogue(folder))));
    // Goes through a record, not straight across, so that a misspelt key in badges.json stops the
    // job.
    out.ServerFile("Catalogue/Badges.json",
                   DumpJson(ToJson(ReadRecord<std::vector<BadgeInfoData>>(folder / "badges.json"))));
}

void PlanGameData(Plan& plan)
{
    const std::filesystem::path cards = plan.Source("cards");
    const std::filesystem::path catalogue = plan.Source("catalogue");
    // Lies in the catalogue folder but is read by the cards job, which therefore names it as an
    // input of its own.
    const std::filesystem::path starter = catalogue / "starter.json";
    plan.Add(
        {.name = "cards", .inputs = {cards, starter}, .run = [=](Output& out) { WriteCards(cards, starter, out); }});
    plan.Add(
        {.name = "catalogues", .inputs = {catalogue}, .run = [=](Output& out) { WriteCatalogues(catalogue, out); }});

    // One job per file: rules/X.json becomes Rules/X.json. The closures copy their paths, because
    // the loop's variables are gone once this function returns.
    for (const std::filesystem::path& file : plan.Files("rules", ".json"))
    {
        const std::string path = "Rules/" + file.filename().string();
        plan.Add({.name = path, .inputs = {file}, .run = [=](Output& out) {
                      out.ServerFile(path, DumpJson(ReadDocument(file)));
                  }});
    }
}

const RegisterJob job({"game data", PlanGameData});
}
}
