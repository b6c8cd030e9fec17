#pragma once

#include <string>

namespace Ferrowind
{
/// A program that runs the game's start-up in a window.
struct Program
{
    std::string name; ///< Of its command, and of its data folder.
    std::string description;
    std::string windowTitle;
    std::string firstScene;
};

/// Reads the command line, runs the program until it quits, and gives its exit status.
int Launch(const Program& program, int count, char** arguments);
}
