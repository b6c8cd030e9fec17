/*
 * Hands the game's name, texts and first scene to Launch and returns its exit status.
 */
#include "app/Launch.hpp"

int main(int count, char** arguments)
{
    return Ferrowind::Launch({.name = "dodu",
                              .description = "Dodu, a card game of grappling fights.",
                              .windowTitle = "Dodu",
                              .firstScene = "SplashScene"},
                             count, arguments);
}
