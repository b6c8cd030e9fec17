/*
 * Turns the TOML files of the card folder into one checked CardSources. Read goes in a fixed
 * order: the balance comes first, because its outcomes vet the moves and its situations name the
 * files to open; the moves come next, because the cards are checked against them. The first fault
 * throws a SourceError that names the file, so no half-checked result is returned. Cards then
 * flattens the nested situations and slots into one list.
 */
#include "content_builder/gamedata/CardSources.hpp"

#include "base/Strings.hpp"
#include "content_builder/gamedata/SourceRecords.hpp"

namespace Ferrowind::Builder
{
namespace
{
struct WrittenMove
{
    std::string from;
    std::optional<std::string> to;
    std::string outcome;
    int points = 0;
    // ReadMoves doesn't carry this on. It is a field because ReadRecord rejects keys that the
    // record lacks.
    std::string shows;

    JSON_FIELDS(from, to, outcome, points, shows)
};

/// "Standing", or a situation and a side such as "Mounted Top".
std::optional<Stance> ParseStance(std::string_view text)
{
    const std::vector<std::string> words = Strings::Words(text);
    const auto situation = ParseEnum<Situation>(words.empty() ? "" : words.front());
    // A lone situation gets the position All, so "Standing" gives {Standing, All} and "Mounted
    // Top" gives {Mounted, Top}.
    const auto position = ParseEnum<Position>(words.size() > 1 ? words.back() : "All");
    return situation && position ? std::optional(Stance{*situation, *position}) : std::nullopt;
}

OrderedMap<std::string, MoveSource> ReadMoves(const std::filesystem::path& file, const BalanceSource& balance)
{
    OrderedMap<std::string, MoveSource> moves;
    for (const auto& [name, written] : ReadRecord<OrderedMap<std::string, WrittenMove>>(file))
    {
        const std::optional<Stance> from = ParseStance(written.from);
        // A move without `to` ends in the stance it starts from.
        const std::optional<Stance> to = ParseStance(written.to.value_or(written.from));
        if (!from || !to || !balance.outcomes.contains(written.outcome))
        {
            throw SourceError(file, fmt::format("{} has an unknown stance or outcome", name));
        }
        moves[name] = {*from, *to, written.outcome, written.points};
    }
    return moves;
}

/// Empty when nothing is wrong.
std::string_view FaultOf(const CardSources& sources, const CardSource& card, Stance stance)
{
    // An unknown move gives a null pointer, so that test must come before the look at `from`.
    const MoveSource* move = sources.moves.Find(card.move);
    if (!move || move->from != stance)
    {
        return "has no move that starts from its stance";
    }
    if (!card.style.empty() && !sources.balance.styles.contains(card.style))
    {
        return "has an unknown style";
    }
    return card.en.empty() || card.pt.empty() ? "lacks a name" : "";
}
}

CardSources CardSources::Read(const std::filesystem::path& folder)
{
    CardSources sources;
    sources.balance = ReadRecord<BalanceSource>(folder / "balance.toml");
    sources.moves = ReadMoves(folder / "moves.toml", sources.balance);

    // Shared by all situations, so a number used again in another file is caught too.
    std::set<int> numbers;
    for (const std::string& name : sources.balance.situations)
    {
        const std::filesystem::path file = folder / "situations" / (name + ".toml");
        const SituationSource& situation = sources.situations.emplace_back(ReadRecord<SituationSource>(file));
        for (const SlotSource& slot : situation.slots)
        {
            for (const CardSource& card : slot.cards)
            {
                const bool isNew = numbers.insert(card.number).second;
                const std::string_view fault =
                    isNew ? FaultOf(sources, card, {situation.situation, slot.position}) : "is not the only one";
                if (!fault.empty())
                {
                    throw SourceError(file, fmt::format("card {} {}", card.number, fault));
                }
            }
        }
    }
    return sources;
}

std::vector<CardSource> CardSources::Cards() const
{
    std::vector<CardSource> cards;
    for (const SituationSource& situation : situations)
    {
        for (const SlotSource& slot : situation.slots)
        {
            cards.insert(cards.end(), slot.cards.begin(), slot.cards.end());
        }
    }
    // Read lets no number occur twice, so no two cards tie here.
    std::ranges::sort(cards, {}, &CardSource::number);
    return cards;
}
}
