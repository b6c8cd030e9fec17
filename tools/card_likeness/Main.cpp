// Compares every pair of cards as a player sees them in the hand, and fails when two look alike. Pairs that are known
// to look alike and wait to be redrawn are listed in content; such a pair that has come apart must leave the list.

#include "content_builder/gamedata/CardSources.hpp"
#include "content_builder/moves/Likeness.hpp"

#include <CLI/CLI.hpp>
#include <atomic>
#include <fmt/format.h>
#include <ranges>
#include <regex>
#include <set>
#include <thread>
#include <toml++/toml.h>

namespace
{
using namespace Ferrowind::Builder;

/// Below this two cards read as one technique in the hand: one pose copied under two names comes to about 1, and most
/// pairs that a grappler holding the cards had to look twice at, or took for one, come under it.
constexpr float Apart = Likeness::Alike;

// One card of the hand. LooksOfCards fills in the number and name first, and the look later on a
// worker thread.
struct Card
{
    int number = 0;
    std::string name;
    CardLook look;
};

// Two cards and how alike they are.
struct Pair
{
    // Positions in the vector of cards, not card numbers.
    std::size_t first = 0;
    std::size_t second = 0;
    Likeness likeness;
};

/// Runs `work` on every index below `count`, on `workers` threads.
void Share(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& work)
{
    // Fetching and raising the counter is one atomic step, so no index is handed out twice.
    std::atomic<std::size_t> next = 0;
    // Declared after the counter, so it is destroyed first: the threads are joined while the
    // counter still exists, and Share returns only when all the work is done. The work must let no
    // exception out, as that would end the process.
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    for (unsigned worker = 0; worker < workers; ++worker)
    {
        threads.emplace_back([&] {
            // Each worker stops at its first index past the end: with 3 indexes and 2 workers the
            // counter finishes at 5.
            for (std::size_t index = next++; index < count; index = next++)
            {
                work(index);
            }
        });
    }
}

// Works in two passes: a serial one gives each card its slot and view, which depend on the order
// of the cards, then a parallel one computes the looks.
std::vector<Card> LooksOfCards(const std::filesystem::path& source, unsigned workers)
{
    const CardSources sources = CardSources::Read(source / "cards");
    const Choreography choreography = Choreography::Read(source / "poses");
    const Wardrobe wardrobe(source);
    const Cast cast(wardrobe);
    std::vector<Card> cards;
    // Cards that share a move show it from other sides, as the content build draws them.
    std::vector<std::pair<const Sequence*, int>> views;
    // How many cards of each move have been met so far.
    std::map<std::string, int> variants;
    for (const CardSource& card : sources.Cards())
    {
        cards.push_back({card.number, card.en, {}});
        // The count before raising it is the card's view, so three cards of one move get 0, 1 and
        // 2. The pointer leads into the choreography, which outlives the threads.
        views.emplace_back(&choreography.Move(card.move), variants[card.move]++);
    }
    // The vector no longer grows and each call writes only its own card, so the threads need no
    // lock.
    Share(cards.size(), workers, [&](std::size_t index) {
        const Sequence& move = *views[index].first;
        // The card shows player 1 when its move starts from the bottom, and player 0 otherwise.
        const bool bottom = sources.moves.at(move.name).from.position == Ferrowind::Position::Bottom;
        cards[index].look = CardLook::Of(cast.CardSceneOf(move, bottom ? 1 : 0, views[index].second));
    });
    return cards;
}

// Lists the pairs first and compares them in parallel afterwards. The result is sorted with the
// most alike in front, which the printing in main relies on.
std::vector<Pair> EveryPair(const std::vector<Card>& cards, unsigned workers)
{
    std::vector<Pair> pairs;
    for (std::size_t first = 0; first < cards.size(); ++first)
    {
        // Starting after the first card leaves out pairs of a card with itself and the same pair
        // turned round: 4 cards make 6 pairs.
        for (std::size_t second = first + 1; second < cards.size(); ++second)
        {
            pairs.push_back({first, second});
        }
    }
    Share(pairs.size(), workers, [&](std::size_t index) {
        Pair& pair = pairs[index];
        pair.likeness = CardLook::Compare(cards[pair.first].look, cards[pair.second].look);
    });
    std::ranges::sort(pairs, {}, [](const Pair& pair) { return pair.likeness.Apartness(); });
    return pairs;
}

/// The pairs of card numbers, each with the smaller first.
std::set<std::pair<int, int>> ReadList(const std::filesystem::path& file, const std::vector<Card>& cards)
{
    const toml::table table = toml::parse_file(file.string());
    // Null when the key is missing or holds something other than an array.
    const toml::array* pairs = table["pairs"].as_array();
    if (pairs == nullptr)
    {
        throw std::runtime_error(fmt::format("{}: there is no list of pairs", file.string()));
    }
    std::set<std::pair<int, int>> listed;
    for (const toml::node& node : *pairs)
    {
        const toml::array* pair = node.as_array();
        std::vector<int> numbers;
        // An entry that is no array skips this loop and is refused by the check below.
        for (std::size_t index = 0; pair != nullptr && index < pair->size(); ++index)
        {
            const std::optional<int> number = pair->at(index).value<int>();
            // A number that belongs to no card is dropped, which leaves too few numbers for the
            // check below.
            if (number && std::ranges::find(cards, *number, &Card::number) != cards.end())
            {
                numbers.push_back(*number);
            }
        }
        // The size of the entry is checked besides the numbers found: with no card 999, the entry
        // [3, 5, 999] still yields two numbers. The null test must stay first, as the others read
        // through the pointer.
        if (pair == nullptr || pair->size() != 2 || numbers.size() != 2 || numbers[0] == numbers[1])
        {
            throw std::runtime_error(
                fmt::format("{}:{}: a pair is the numbers of two cards", file.string(), node.source().begin.line));
        }
        // With the smaller number first, [9, 4] and [4, 9] are one entry, and main can look a pair
        // up whichever way round it has it.
        listed.emplace(std::ranges::min(numbers), std::ranges::max(numbers));
    }
    return listed;
}

std::string Describe(const std::vector<Card>& cards, const Pair& pair)
{
    const Card& first = cards[pair.first];
    const Card& second = cards[pair.second];
    // Bodies and ends are multiplied by 100 for centimetres: 0.034 prints as 3 for the bodies and
    // as 3.4 for hands and feet.
    return fmt::format(
        "{:.2f} (bodies {:.0f} cm apart, pictures {:.2f}, hands and feet {:.1f} cm, places {:.3f})  {} {} / {} {}{}",
        pair.likeness.Apartness(), pair.likeness.bodies * 100, pair.likeness.pictures, pair.likeness.ends * 100,
        pair.likeness.places, first.number, first.name, second.number, second.name,
        pair.likeness.mirrored ? " mirrored" : "");
}
}

int main(int argc, char** argv)
try
{
    std::filesystem::path source = "content";
    std::filesystem::path list;
    int closest = 12;
    std::vector<int> shown;
    // Half of the hardware's threads, from 1 to 6: 16 threads give 6, and an unknown count,
    // reported as 0, gives 1.
    unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
    CLI::App app("Compares every pair of cards as the hand shows them, and fails when two look alike.");
    app.add_option("--source", source, "The content sources");
    app.add_option("--list", list, "The pairs still to redraw (cards/alike.toml in the sources)");
    app.add_option("--closest", closest, "How many of the closest pairs to print");
    app.add_option("--card", shown, "Print the closest pairs of these cards too")->delimiter(',');
    app.add_option("--threads", workers)->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    // Set only after parsing, because the default depends on --source.
    if (list.empty())
    {
        list = source / "cards/alike.toml";
    }

    // The cards come before the list, whose numbers are checked against them.
    const std::vector<Card> cards = LooksOfCards(source, workers);
    const std::set<std::pair<int, int>> listed = ReadList(list, cards);
    const std::vector<Pair> pairs = EveryPair(cards, workers);
    // Builds the key in the same order as ReadList stores it.
    const auto numbers = [&](const Pair& pair) {
        const int first = cards[pair.first].number;
        const int second = cards[pair.second].number;
        return std::pair(std::min(first, second), std::max(first, second));
    };

    fmt::print("The closest pairs of cards in the hand (below {:.2f} they look alike):\n", Apart);
    for (const Pair& pair : pairs | std::views::take(closest))
    {
        fmt::print("  {}{}\n", Describe(cards, pair), listed.contains(numbers(pair)) ? "  (to redraw)" : "");
    }
    for (const int number : shown)
    {
        fmt::print("The closest to card {}:\n", number);
        // The filter keeps the sorted order, so the first five are the closest to this card.
        auto with = pairs | std::views::filter([&](const Pair& pair) {
                        return cards[pair.first].number == number || cards[pair.second].number == number;
                    });
        for (const Pair& pair : with | std::views::take(5))
        {
            fmt::print("  {}\n", Describe(cards, pair));
        }
    }

    int faults = 0;
    int waiting = 0;
    // A listed pair that is alike only waits, and an unlisted one that is apart passes; the other
    // two cases are faults. Apartness of exactly the limit counts as apart.
    for (const Pair& pair : pairs)
    {
        const bool alike = pair.likeness.Apartness() < Apart;
        if (listed.contains(numbers(pair)))
        {
            waiting += alike ? 1 : 0;
            if (!alike)
            {
                fmt::print("Apart now, so take them off {}: {}\n", list.filename().string(), Describe(cards, pair));
                ++faults;
            }
        }
        else if (alike)
        {
            fmt::print("These look alike in the hand: {}\n", Describe(cards, pair));
            ++faults;
        }
    }
    fmt::print("{} pairs of {} cards compared; {} still to redraw, listed in {}.\n", pairs.size(), cards.size(),
               waiting, list.filename().string());
    // Waiting pairs do not fail the run; only faults do.
    return faults == 0 ? 0 : 1;
}
catch (const std::exception& error)
{
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
