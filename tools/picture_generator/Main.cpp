/*
 * Starts the app on the scene that `NFTGenerator` drives and hands back the result of `Launch` as
 * the exit code.
 */
#include "app/Launch.hpp"
#include "picture_generator/NFTGenerator.hpp"

int main(int count, char** arguments)
{
    using namespace Ferrowind;
    return Launch({.name = "dodu-pictures",
                   .description = "Builds an avatar for every combination of a theme's traits.",
                   .windowTitle = "Dodu pictures",
                   .firstScene = NFTGenerator::sceneName},
                  count, arguments);
}
