#pragma once
// The window front-end and the pieces the headless run shares with it.

#include "app/game.h"
#include "app/script.h"

namespace app {

// Opens the window and plays until it is closed; the exit status.
int runWindow(engine::Engine& engine, const Options& options);
// Sets up a headless run: taps, silent sound, scripted services.
void prepareHeadless(engine::Engine& engine);
// Renders the current frame to a PNG without a display.
ScriptRunner::Screenshot screenshotter(engine::Engine& engine);

}  // namespace app
