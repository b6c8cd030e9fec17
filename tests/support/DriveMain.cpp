// dodu-drive: the driver behind a line protocol, for scripts. docs/testing.md lists the commands.

#include "base/Files.hpp"
#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "records/Json.hpp"
#include "support/Dealing.hpp"
#include "support/Driver.hpp"
#include "support/FightPlayer.hpp"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <iostream>

namespace Ferrowind::Testing
{
namespace
{
/// One line of input, without its first word.
struct Arguments
{
    // An index past the last word gives nothing, just as a word that is no number does, so Tap can
    // test for numbers without counting on them.
    std::optional<float> FindNumber(std::size_t index) const
    {
        return index < words.size() ? Numbers::ParseDecimal(words[index]) : std::nullopt;
    }

    // Infinity and NaN are turned away too, since callers round the value or make a count of
    // frames from it. The message counts from one: a bad word at index 0 is reported as argument
    // 1.
    float Number(std::size_t index) const
    {
        const auto number = FindNumber(index);
        if (!number || !std::isfinite(*number))
            throw std::invalid_argument(fmt::format("argument {} must be a number", index + 1));
        return *number;
    }

    // Takes two neighbouring words, which is why `drag` asks for the points at 0 and 2.
    Vec2 Point(std::size_t index) const { return {Number(index), Number(index + 1)}; }

    std::string rest;
    // Split from `rest`, so it must stay declared after it: members are initialised in order.
    // Answer gives only the first member in braces, and this default fills the second.
    std::vector<std::string> words = Strings::Words(rest);
};

// Gives the centre of each target rather than a corner, so x and y can be handed to `tap` as they
// are.
void Look(Driver& driver, const Arguments&, Json& answer)
{
    answer["texts"] = driver.Texts();
    answer["targets"] = Json::array();
    for (const auto& [name, text, centre, size] : driver.Targets())
        answer["targets"].push_back({{"name", name},
                                     {"text", text},
                                     {"x", Numbers::Round(centre.x)},
                                     {"y", Numbers::Round(centre.y)},
                                     {"w", Numbers::Round(size.x)},
                                     {"h", Numbers::Round(size.y)}});
}

// Exactly two numbers mean a point, as in `tap 640 360`; anything else is one name or text, blanks
// included. A name that is not found gives `ok` false without a `problem`, since nothing is
// thrown.
void Tap(Driver& driver, const Arguments& arguments, Json& answer)
{
    if (arguments.words.size() == 2 && arguments.FindNumber(0) && arguments.FindNumber(1))
        driver.Tap(arguments.Point(0));
    else
        answer["ok"] = driver.Tap(arguments.rest);
}

// The whole rest of the line is the path, so it may contain blanks.
void Shot(Driver& driver, const Arguments& arguments, Json& answer)
{
    const FrameStats stats = driver.Shot(arguments.rest);
    answer["drawCalls"] = stats.drawCalls;
    answer["triangles"] = stats.triangles;
}

void Fault(Driver& driver, const Arguments& arguments, Json&)
{
    const auto& words = arguments.words;
    // With the second word checked here, anything but `refuse` can only be `lose-reply` further
    // down.
    if (words.size() != 3 || (words[1] != "refuse" && words[1] != "lose-reply"))
        throw std::invalid_argument("expected NAME refuse|lose-reply COUNT");
    using enum FaultyTransport::Fault;
    driver.Fault(words[0], words[1] == "refuse" ? Refuse : LoseReply, Numbers::Round(arguments.Number(2)));
}

void Deal(Driver& driver, const Arguments& arguments, Json&)
{
    if (arguments.words.size() != 1)
        throw std::invalid_argument("expected one card, such as 143 or 143_T0");
    // Resolved first, so that an unknown card throws before ArmFor restarts the game. ArmFor then
    // ends on the home screen, which is where SparUntilDealt has to begin.
    const std::string id = CardIdOf(arguments.words[0]);
    ArmFor(driver, id);
    SparUntilDealt(driver, id);
}

void Experience(Driver& driver, const Arguments& arguments, Json& answer)
{
    NearLevelUp(driver, Numbers::Round(arguments.Number(0)));
    // Read only after NearLevelUp, which ends by starting the game again, so that the answer shows
    // the avatar with the granted experience.
    const AvatarContentData& avatar = AvatarManager::Instance()->CurrentAvatar()->content;
    answer["level"] = avatar.lv;
    answer["xp"] = avatar.xp;
}

/// Waits for the player's turn and takes it by touch; `over` when the fight ends first.
void Turn(Driver& driver, const Arguments& arguments, Json& answer)
{
    // A bare `turn` plays a card by lot.
    const std::string how = arguments.words.empty() ? "lot" : arguments.words[0];
    if (how != "lot" && how != "last" && how != "skip" && how != "surrender")
        throw std::invalid_argument("expected lot, last, skip or surrender");
    if (driver.SceneName() != "CombatScene")
        throw std::invalid_argument("not in a fight");
    FightPlayer player(driver);
    // AwaitTurn may run the fight to its end; then there is no turn to take, and the answer holds
    // `over` without a card.
    answer["over"] = !player.AwaitTurn();
    if (answer["over"])
        return;
    if (how == "skip")
        player.Skip();
    else if (how == "surrender")
        player.Surrender();
    else
    {
        // The id goes into the answer because a script cannot foresee which card the lot picks.
        const CardPtr card = how == "last" ? FightPlayer::Hand().back() : Rng().Pick(FightPlayer::Hand());
        answer["card"] = card->itemId;
        player.Play(*card);
    }
}

void Stats(Driver& driver, const Arguments&, Json& answer)
{
    // The second field of statm is the resident size, counted in pages and not in bytes.
    const double residentPages = std::stod(Strings::Words(Files::Read("/proc/self/statm")).at(1));
    answer["objects"] = driver.GetEngine().scene.ObjectCount();
    answer["routines"] = driver.GetEngine().scheduler.Count();
    answer["subscriptions"] = driver.GetEngine().scene.SubscriptionCount();
    answer["textures"] = Texture::LiveCount();
    // Dividing by 1 << 20 turns bytes into megabytes: 25600 pages of 4096 bytes give 100.
    answer["rssMb"] = Numbers::Round(residentPages * getpagesize() / (1 << 20));
}

// Plain function pointers are enough, as the lambdas capture nothing. A handler writes to the
// answer only what is particular to it; Answer adds the rest. `skip` raises a negative number to
// 0, so the calendar cannot be turned back.
const std::map<std::string, void (*)(Driver&, const Arguments&, Json&)> commands{
    {"look", Look},
    {"tap", Tap},
    {"drag", [](Driver& driver, const Arguments& given, Json&) { driver.Drag(given.Point(0), given.Point(2)); }},
    {"type", [](Driver& driver, const Arguments& given, Json&) { driver.Type(given.rest); }},
    {"back", [](Driver& driver, const Arguments&, Json&) { driver.Back(); }},
    {"wait", [](Driver& driver, const Arguments& given, Json&) { driver.Wait(given.Number(0)); }},
    {"skip", [](Driver& driver, const Arguments& given, Json&) { driver.Skip(std::max(0.f, given.Number(0))); }},
    {"shot", Shot},
    {"fault", Fault},
    {"stats", Stats},
    {"deal", Deal},
    {"experience", Experience},
    {"turn", Turn},
};

// Runs one line and turns a failure into a reply, so a mistyped or failed command does not end the
// session. The scene, time and errors are added after the catch, and so come with failures too.
Json Answer(Driver& driver, const std::string& line)
{
    // Starts as a success; a handler touches `ok` only to report otherwise.
    Json answer{{"ok", true}};
    try
    {
        // Without a blank this is npos, and substr then takes the whole line as the command.
        const auto blank = line.find(' ');
        const auto command = commands.find(line.substr(0, blank));
        if (command == commands.end())
            throw std::invalid_argument("no such command");
        // The test for npos matters: npos + 1 wraps round to 0, so `look` would otherwise get
        // itself as its argument. For `tap Sparring` the blank is at 3 and the rest is `Sparring`.
        command->second(driver, {blank == std::string::npos ? "" : line.substr(blank + 1)}, answer);
    }
    catch (const std::exception& failure)
    {
        // Fields that the handler wrote before it threw stay in the answer beside the problem.
        answer["ok"] = false;
        answer["problem"] = failure.what();
    }
    answer["scene"] = driver.SceneName();
    answer["time"] = Time::Now();
    answer["running"] = driver.IsRunning();
    // Taking the errors clears them, so a reply carries those logged since the reply before.
    answer["errors"] = driver.TakeErrors();
    return answer;
}
}
}

int main(int count, char** arguments)
{
    try
    {
        using namespace Ferrowind;
        Testing::DriverOptions options{.draws = true};
        // The option is parsed into an array, which CLI11 can fill from two values, and copied
        // back into the options after parsing.
        std::array size{options.size.x, options.size.y};

        CLI::App command("Plays Dodu by commands on standard input.", "dodu-drive");
        command.add_option("--data", options.dataFolder, "The data folder; a temporary one unless given");
        command.add_option("--server", options.server, "The URL of a dodu-server");
        command.add_option("--seed", options.seed);
        // `800x600` is split at the x, and the range is checked for each of the two numbers.
        command.add_option("--size", size, "WxH, in pixels")->delimiter('x')->check(CLI::Range(64, 8192));
        command.add_option("--language", options.language)->check(CLI::IsMember({"en_US", "pt_BR"}));
        command.add_flag("--veteran", options.veteran, "Start with an avatar, the terms accepted and no tutorial left");
        // The macro returns from main by itself on a bad option or on --help, before any game is
        // started.
        CLI11_PARSE(command, count, arguments);
        options.size = {size[0], size[1]};

        Testing::Driver driver(options);
        // One reply for each line, until the input ends. The flush is needed because a script at
        // the other end of a pipe waits for the reply before it sends more.
        for (std::string line; std::getline(std::cin, line);)
            std::cout << DumpJson(Testing::Answer(driver, line)) << '\n' << std::flush;
        return 0;
    }
    catch (const std::exception& failure)
    {
        // Reached mainly when the game fails to start, as Answer deals with the exceptions of
        // commands.
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
