/*
 * Starts a program with its input and output on two pipes and talks to it line by line. The
 * constructor spawns it, Send writes to it, and Await reads on and stores each complete line.
 * Lines searches only what Await has stored and reads nothing itself.
 */
#include "testing/Process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Ferrowind::Testing
{
namespace
{
// Given to poll anew for each byte, so it limits a silence and not the whole wait.
constexpr int patienceMs = 60'000;
}

Process::Process(const std::string& program, std::vector<std::string> arguments)
{
    // The program is looked for in the folder of the running test, and its path becomes argv[0].
    arguments.insert(arguments.begin(), std::filesystem::read_symlink("/proc/self/exe").replace_filename(program));
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
    {
        // These point into the strings, so the arguments must stay unchanged until the spawn.
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    int ends[2] = {};
    int inputEnds[2] = {};
    // Close-on-exec keeps these four descriptors out of the child; the copies that dup2 makes lack
    // the flag and stay open there.
    if (pipe2(ends, O_CLOEXEC) != 0 || pipe2(inputEnds, O_CLOEXEC) != 0)
    {
        throw std::runtime_error("no pipe for " + program);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, inputEnds[0], STDIN_FILENO);
    const int failure = posix_spawn(&id, pointers.front(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the writing end, reading would never report the end of the output.
    close(ends[1]);
    close(inputEnds[0]);
    output = ends[0];
    input = inputEnds[1];
    // No destructor runs after a constructor throws, so the pipes are closed here.
    if (failure != 0)
    {
        close(output);
        close(input);
        throw std::runtime_error(program + " cannot be started");
    }
}

Process::~Process()
{
    Signal(SIGKILL);
    // This blocks until the child has ended, so the kill comes first.
    waitpid(id, nullptr, 0);
    close(output);
    close(input);
}

void Process::Send(const std::string& line) const
{
    if (dprintf(input, "%s\n", line.c_str()) < 0)
    {
        throw std::runtime_error("the program takes no input");
    }
}

std::string Process::Await(std::string_view start)
{
    pollfd waiting{output, POLLIN};
    std::string line;
    // Reading single bytes leaves everything after the matching line in the pipe for the next
    // call.
    for (char letter = 0; poll(&waiting, 1, patienceMs) == 1 && read(output, &letter, 1) == 1;)
    {
        if (letter != '\n')
        {
            line += letter;
        }
        else if (lines.emplace_back(std::exchange(line, {})).starts_with(start))
        {
            // Awaiting "port " on the line "port 4000" gives "4000".
            return lines.back().substr(start.size());
        }
    }
    throw std::runtime_error(fmt::format("the program never printed \"{}\"", start));
}

std::vector<std::string> Process::Lines(std::string_view start) const
{
    std::vector<std::string> found;
    std::ranges::copy_if(lines, std::back_inserter(found),
                         [&](const std::string& line) { return line.starts_with(start); });
    return found;
}

void Process::Signal(int signal) const
{
    kill(id, signal);
}
}
