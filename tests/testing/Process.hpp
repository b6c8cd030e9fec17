#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Ferrowind::Testing
{
/// One of the project's own programs, running beside the test and killed with this object.
class Process
{
public:
    Process(const std::string& program, std::vector<std::string> arguments);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Writes a line to its input.
    void Send(const std::string& line) const;

    /// Reads its output up to the next line that begins with `start`, and gives the rest of that line. Throws when the
    /// program ends first, or prints nothing for a minute.
    std::string Await(std::string_view start);

    /// The lines read so far that begin with `start`.
    std::vector<std::string> Lines(std::string_view start) const;

    void Signal(int signal) const;

    pid_t Id() const { return id; }

private:
    pid_t id = 0;
    int input = -1;
    int output = -1;
    std::vector<std::string> lines;
};
}
