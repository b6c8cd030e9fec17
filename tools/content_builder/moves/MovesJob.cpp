// The clips of a fight: the idles of every stance, the moves of the cards, the two catalogues, and the cards' pictures.

#include "base/Strings.hpp"
#include "content_builder/frame/Job.hpp"
#include "content_builder/gamedata/CardSources.hpp"
#include "content_builder/moves/Cast.hpp"
#include "content_builder/moves/Film.hpp"
#include "records/Json.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Builder
{
namespace
{
constexpr std::string_view IdleFolder = "Clips/Character/LP/IDLE";
constexpr std::string_view CardFolder = "Clips/Character/LP/Card";
constexpr std::string_view MoveFolder = "Clips/Character/LP/Moves";

/// What the game looks for in an idle's address to tell whose it is.
Both<char> IdleMarkers(std::string_view list)
{
    // The first marker goes to fighter 0 and the second to fighter 1, so the order inside each
    // pair matters as much as the letters.
    if (list == "Pre" || list == "Greating" || list == "Standing")
    {
        return {'l', 'r'};
    }
    return list == "Back" ? Both<char>{'t', 'd'} : Both<char>{'a', 'b'};
}

// Plans one job for the two clips of a take, named after the first address. The lambda holds its
// own copies of the take and the addresses, because it runs after the caller's variables are gone.
void AddClips(Plan& plan, const Sequence& sequence, const Take& take, const Both<std::string>& addresses)
{
    plan.Add({addresses[0], {sequence.file, plan.Source("poses/common")}, {}, [take, addresses](Output& out) {
                  // One animation serves both clips, so the two fighters stay in step with each
                  // other.
                  const Film film = Animate(take);
                  for (const int fighter : {0, 1})
                  {
                      out.Bytes(addresses[fighter], EncodeGlb(ClipOf(film, fighter, take.Length())));
                  }
              }});
}

// Plans a catalogue and the aliases that go with it. The job reads no files, so its content stands
// in the third field instead: the text and the aliases together.
void AddCatalogue(Plan& plan, const std::string& address, const Json& catalogue,
                  const std::map<std::string, std::string>& aliases = {})
{
    const std::string text = DumpJson(catalogue);
    plan.Add({address, {}, fmt::format("{}{}", text, aliases), [=](Output& out) {
                  out.Bytes(address, text);
                  for (const auto& [alias, target] : aliases)
                  {
                      out.Alias(alias, target);
                  }
              }});
}

// Plans the clips of the idles and lists their addresses by stance, one pair for each idle in the
// order of the choreography.
void PlanIdles(Plan& plan, const Choreography& choreography)
{
    Json catalogue = Json::object();
    for (const Sequence& idle : choreography.idles)
    {
        Json& pairs = catalogue[idle.name];
        // The number comes from the pairs listed so far, so both addresses have to be made before
        // the push below. The first idle of "Back" gets the markers t and d and the number 01, the
        // next one 02.
        const auto address = [&](char marker) {
            return fmt::format("{}/{}_{}_{:02}.glb", IdleFolder, Strings::Lower(idle.name), marker, pairs.size() + 1);
        };
        const Both<char> markers = IdleMarkers(idle.name);
        const Both<std::string> addresses{address(markers[0]), address(markers[1])};
        AddClips(plan, idle, idle.take, addresses);
        pairs.push_back(addresses);
    }
    AddCatalogue(plan, fmt::format("{}/idle.json", IdleFolder), catalogue);
}

// The fighter who plays the card, as an index into a pair: 1 if the move starts from the bottom,
// otherwise 0.
int PlayerOf(const MoveSource& move)
{
    return move.from.position == Position::Bottom ? 1 : 0;
}

// Several cards may share a move, and a move without a card gives an empty list. The order of the
// cards is kept, and the pictures count their variants by it.
std::vector<int> CardsOf(const std::vector<CardSource>& cards, const std::string& move)
{
    std::vector<int> numbers;
    for (const CardSource& card : cards)
    {
        if (card.move == move)
        {
            numbers.push_back(card.number);
        }
    }
    return numbers;
}

// Plans the clips once for each move, however many cards show it; the cards reach them through
// aliases. A move without a card still gets its clips, but no entry in the catalogue.
void PlanCardClips(Plan& plan, const Choreography& choreography, const CardSources& sources)
{
    const std::vector<CardSource> cards = sources.Cards();
    Json catalogue = Json::object();
    std::map<std::string, std::string> aliases;
    for (const auto& entry : sources.moves)
    {
        const Sequence& move = choreography.Move(entry.first);
        const int player = PlayerOf(entry.second);
        const auto add = [&](const Take& take, std::string_view moveSuffix, std::string_view cardSuffix) {
            Both<std::string> addresses;
            // The player comes first so that a card's catalogue entry lists "win" before "lose".
            // The addresses stay indexed by fighter, as AddClips expects: with player 1,
            // addresses[1] is the winner's.
            for (const int fighter : {player, 1 - player})
            {
                const char* outcome = fighter == player ? "win" : "lose";
                addresses[fighter] = fmt::format("{}/{}{}_{}.glb", MoveFolder, move.name, moveSuffix, outcome);
                for (const int number : CardsOf(cards, move.name))
                {
                    // For card 12 and a move "sweep", Card/12_win.glb leads to
                    // Moves/sweep_win.glb, and with a tap-out Card/12e_win.glb leads to
                    // Moves/sweep_tap_win.glb.
                    const std::string alias = fmt::format("{}/{}{}_{}.glb", CardFolder, number, cardSuffix, outcome);
                    aliases[alias] = addresses[fighter];
                    catalogue[fmt::format("{}{}", number, cardSuffix)].push_back(alias);
                }
            }
            AddClips(plan, move, take, addresses);
        };
        add(move.take, "", "");
        if (move.tapOut)
        {
            add(*move.tapOut, "_tap", "e");
        }
    }
    AddCatalogue(plan, fmt::format("{}/card.json", CardFolder), catalogue, aliases);
}

// Plans one job for each move, which draws a picture for each of its cards.
void PlanCardPictures(Plan& plan, const Choreography& choreography, const CardSources& sources)
{
    const std::vector<CardSource> cards = sources.Cards();
    const auto wardrobe = std::make_shared<const Wardrobe>(plan.Source(""));
    // The jobs share this memo and ask it for the same key, so the cast is made when a picture
    // first needs it and not while planning.
    const auto casts = std::make_shared<const Memo<bool, Cast>>();
    for (const auto& entry : sources.moves)
    {
        const Sequence& move = choreography.Move(entry.first);
        const int player = PlayerOf(entry.second);
        const std::vector<int> numbers = CardsOf(cards, move.name);
        std::vector<std::filesystem::path> inputs{move.file, plan.Source("poses/common")};
        std::ranges::copy(wardrobe->Inputs(), std::back_inserter(inputs));
        // The capture copies the move itself, not the reference, since the choreography is gone
        // when the job runs. Player and card numbers come from no listed input, so they go into
        // the third field.
        plan.Add({"pictures of " + move.name, inputs, fmt::format("{} {}", player, numbers), [=](Output& out) {
                      const auto cast = casts->Get(true, [&] { return Cast(*wardrobe); });
                      // A variant is the card's place in the list, so reordering the cards of a
                      // move also changes which picture each one gets.
                      for (int variant = 0; variant < std::ssize(numbers); ++variant)
                      {
                          out.Png(fmt::format("Textures/Cards/CARD_ID_{}.png", numbers[variant]),
                                  cast->CardPicture(move, player, variant));
                      }
                  }});
    }
}

void PlanMoves(Plan& plan)
{
    const Choreography choreography = Choreography::Read(plan.Source("poses"));
    const CardSources sources = CardSources::Read(plan.Source("cards"));
    PlanIdles(plan, choreography);
    PlanCardClips(plan, choreography, sources);
    PlanCardPictures(plan, choreography, sources);
}

const RegisterJob job({"moves", PlanMoves});
}
}
