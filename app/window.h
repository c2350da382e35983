#pragma once
// The window front-end and the pieces the headless run shares with it.

#include <optional>

#include "app/game.h"
#include "app/script.h"

union SDL_Event;

namespace app {

// Whether a window event takes the game to (true) or back from (false) the
// background: minimising and restoring the window, or the system's own
// background events; a focus change is neither. `minimized`: the window's
// state before the event.
std::optional<bool> backgroundChange(const SDL_Event& e, bool minimized);

// Opens the window and plays until it is closed; the exit status.
int runWindow(engine::Engine& engine, const Options& options);
// Sets up a headless run: taps, silent sound, scripted services.
void prepareHeadless(engine::Engine& engine);
// Renders the current frame to a PNG without a display.
ScriptRunner::Screenshot screenshotter(engine::Engine& engine);

}  // namespace app
