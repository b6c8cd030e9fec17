/*
 * Runs the game frame by frame and turns touches, text and waits into window events and engine
 * steps. Start builds the game on a transport that can inject faults, leading to an embedded
 * server or, when a URL is given, over the network. The game and the embedded server both read the
 * calendar from Now, so advancing `elapsed` moves them together. Restart replaces the game but
 * keeps the embedded server and the elapsed time. Input goes through Send, which runs a frame
 * after each event.
 */
#include "support/Driver.hpp"

#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "hosting/TestServer.hpp"
#include "server/EmbeddedTransport.hpp"
#include "services/network/NetworkTransport.hpp"
#include "support/Veteran.hpp"

#include <thread>

namespace Ferrowind::Testing
{
namespace
{
using namespace std::chrono;
using EventType = WindowEvent::Type;

// A sixtieth of a second in whole microseconds; Wait and WaitUntil count 60 of these to the
// second.
constexpr microseconds frameTime(16'667);
// A fixed noon, so that runs on the embedded server do not depend on the day they are made.
constexpr DateTime firstDay = sys_days(2026y / March / 10) + 12h;
constexpr int dragFrames = 12;

/// How often a game has started on this folder. It varies the seed, which would otherwise repeat the tokens of the run
/// before, to which the server has stored replies.
std::uint64_t CountStart(const std::filesystem::path& dataFolder)
{
    const auto file = dataFolder / "driver-starts";
    // The first start on a folder counts 0, the next 1, and so on; the file lives in the data
    // folder, so the count outlasts the process.
    const std::uint64_t count = exists(file) ? std::stoull(Files::Read(file)) + 1 : 0;
    Files::Write(file, std::to_string(count));
    return count;
}

WindowOptions Offscreen(glm::ivec2 size)
{
    return {.width = size.x, .height = size.y, .offscreen = true};
}
}

Driver::Driver(DriverOptions driverOptions) : options(std::move(driverOptions))
{
    // Stored in the options, so that a restart finds the same folder again.
    if (options.dataFolder.empty())
        options.dataFolder = temporary.Path();
    Start();
}

void Driver::Start(bool restarted)
{
    // The count is added to a number drawn from the seed: the same seed on a fresh folder repeats
    // a run, while a restart gets other numbers.
    Random seeds(Random(options.seed).Next() + CountStart(options.dataFolder));
    ClientSettings settings = ClientSettings::Load(ContentFolder(), options.dataFolder);
    settings.serverAddress = options.server;
    // A seed is drawn for the server even when Connect has no use for it, so the game's own seed
    // is the second draw on every start.
    auto faulty = std::make_unique<FaultyTransport>(Connect(settings, seeds.Next()));
    // The game takes over the transport below; this plain pointer remains for Fault and is set
    // anew on each start.
    transport = faulty.get();

    game = std::make_unique<Game>(EngineSettings{.contentFolder = ContentFolder(),
                                                 .dataFolder = options.dataFolder,
                                                 .seed = seeds.Next(),
                                                 .wallClock = [this] { return Now().time_since_epoch().count(); },
                                                 .systemLanguage = options.language},
                                  std::move(settings), std::move(faulty),
                                  options.draws ? std::optional(Offscreen(options.size)) : std::nullopt);
    // Done with or without a window, so that targets and touches use the same layout either way.
    GetEngine().ui.FitTo(options.size);
    // Comes before the first frame, so the game does not begin to run on an account that is still
    // being changed.
    if (options.veteran && !restarted)
        MakeVeteran(GetServices(), options.language);
    Frame();
}

std::unique_ptr<Transport> Driver::Connect(const ClientSettings& settings, std::uint64_t seed)
{
    if (!options.server.empty())
        return std::make_unique<NetworkTransport>(settings.serverAddress, settings.caFile);
    // Made on the first start only. A restarted game gets a new transport to the same server, as a
    // phone's game would.
    if (!server)
    {
        Server::Setup setup{.dataFolder = options.dataFolder,
                            .contentFolder = ContentFolder(),
                            .settings = Server::Settings::LoadEmbedded(ContentFolder(), options.dataFolder),
                            .data = SharedGameData(),
                            .clock = [this] { return Now(); },
                            .seed = seed,
                            .disposable = true};
        // The last chance to change the setup, which is moved into the server next.
        if (options.adjustServer)
            options.adjustServer(setup);
        server = std::make_shared<Server::Core>(std::move(setup));
    }
    return std::make_unique<Server::EmbeddedTransport>(server);
}

void Driver::Restart()
{
    // The old game must be gone before the new one opens the same folder; the assignment in Start
    // alone would build the new one while the old still lived.
    game.reset();
    Start(true);
}

DateTime Driver::Now() const
{
    // With a stand-alone server the real time counts, and `elapsed` then holds only what Skip has
    // added.
    const auto start = options.server.empty() ? firstDay : time_point_cast<milliseconds>(system_clock::now());
    // Time is summed in microseconds and cut to milliseconds only here: three frames make 50,001
    // microseconds, read as 50 ms, and the remainder is not lost.
    return start + duration_cast<milliseconds>(elapsed);
}

void Driver::Frame()
{
    if (options.server.empty())
        elapsed += frameTime;
    else
    {
        std::this_thread::sleep_until(nextFrame);
        // After a stall the schedule lies at most 100 ms behind, so about six frames are hurried
        // through rather than all that were missed.
        nextFrame = std::max(nextFrame + frameTime, steady_clock::now() - 100ms);
    }
    // The game is stepped by the same amount whether the time is virtual or real.
    GetEngine().Step(duration<double>(frameTime).count());
}

void Driver::Wait(double seconds)
{
    // Rounded to whole frames: 0.5 seconds are 30 frames, and 0.004 are none. Stops early if the
    // game ends.
    for (auto frames = std::llround(seconds * 60); frames > 0 && IsRunning(); --frames)
        Frame();
}

bool Driver::WaitUntil(const std::function<bool()>& condition, double timeout)
{
    // The condition is tested before the first frame and after the last, so a timeout of 0 still
    // tests it once. A condition that taps runs frames of its own, which the timeout does not
    // count.
    for (auto frames = std::llround(timeout * 60); !condition(); --frames)
    {
        if (frames <= 0 || !IsRunning())
            return false;
        Frame();
    }
    return true;
}

void Driver::Skip(double seconds)
{
    // The calendar moves before the step, so that the game already sees the later time during it.
    elapsed += duration_cast<microseconds>(duration<double>(seconds));
    // To the game it is one long stall, as when a phone sleeps.
    GetEngine().Step(seconds);
}

void Driver::Send(const WindowEvent& event)
{
    GetEngine().Handle(event);
    Frame();
}

bool Driver::Tap(std::string_view name)
{
    const auto target = Find(name);
    if (target)
        Tap(target->centre);
    return target.has_value();
}

void Driver::Tap(Vec2 point)
{
    // Two sends are two frames, so the game sees the press and the release apart.
    Send({.type = EventType::PointerDown, .position = point});
    Send({.type = EventType::PointerUp, .position = point});
}

void Driver::Drag(Vec2 from, Vec2 to)
{
    Send({.type = EventType::PointerDown, .position = from});
    // The last step has the fraction 1 and lands on `to` before the release. From x 100 to 220
    // each move covers 10.
    for (int step = 1; step <= dragFrames; ++step)
        Send({.type = EventType::PointerMove, .position = Lerp(from, to, static_cast<float>(step) / dragFrames)});
    Send({.type = EventType::PointerUp, .position = to});
}

void Driver::Type(std::string text)
{
    Send({.type = EventType::Text, .text = std::move(text)});
}

void Driver::Back()
{
    Send({.type = EventType::Back});
}

std::vector<std::string> Driver::Texts()
{
    return VisibleTexts();
}

bool Driver::Shows(std::string_view text)
{
    return std::ranges::any_of(Texts(), [&](const std::string& shown) { return Strings::Contains(shown, text); });
}

std::vector<Target> Driver::Targets()
{
    return ReachableTargets([](Widget&) { return true; });
}

std::optional<Target> Driver::Find(std::string_view name)
{
    auto found = ReachableTargets([&](Widget& widget) { return widget.Name() == name; });
    // Text is tried only when no widget has the name, and both must match in full, unlike in
    // Shows.
    if (found.empty())
        found = ReachableTargets([&](Widget& widget) { return TextOf(widget) == name; });
    // The last one found is the topmost, the one a finger would touch.
    return found.empty() ? std::nullopt : std::optional(found.back());
}

std::vector<std::string> Driver::LayoutFaults()
{
    std::vector<std::string> faults;
    for (Canvas* canvas : Ui::Current().Canvases())
        CollectFaults(*canvas, faults);
    return faults;
}

FrameStats Driver::Shot(const std::filesystem::path& file)
{
    // A driver without `draws` opens its window at the first shot and keeps it for later ones.
    if (!GetEngine().GetWindow())
        GetEngine().OpenWindow(Offscreen(options.size));
    // Draws without a step, so taking a picture moves neither the game nor its time.
    GetEngine().Draw();
    const FrameStats stats = GetEngine().GetRenderer()->Stats();
    GetEngine().GetRenderer()->ReadFrame().SavePng(file);
    return stats;
}

void Driver::OnServer(const std::function<void(Server::Call&)>& change)
{
    if (!server)
        throw std::logic_error("the player's records are on a stand-alone server");
    const WebRequest request;
    Server::Call call(server->Shared(), request, std::nullopt);
    // The request is empty and names no player, so the account is taken from the game's own
    // sign-in.
    call.account = AuthManager::Instance()->BackendId();
    change(call);
}

void Driver::Fault(std::string function, FaultyTransport::Fault fault, int count)
{
    transport->Inject(std::move(function), fault, count);
}
}
