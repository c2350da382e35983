#pragma once
// What the rooster executable sets up around the engine: the game's
// component kinds, the data folders, the store, and the commands the script
// and the window share.

#include <memory>
#include <optional>
#include <string>

#include "engine/base/result.h"
#include "engine/engine.h"

namespace app {

struct Options {
  bool headless = false;
  std::string script;      // a file, or "-" for standard input
  std::string prefs;       // store file; empty: in memory for scripts, the user's data folder otherwise
  std::string scene;       // start here instead of the build list's first scene
  std::string dataDir;     // holds scenes/ and assets/
  std::string screenshot;  // render the last frame to this PNG
  std::string screenshotDir;  // where a script's relative screenshot names go; empty: the working folder
  std::string net;         // none, carrier or lan: overrides the real reachability
  std::string analytics;   // events file; empty: the user's data folder, none for scripts
  std::string configUrl;   // remote configuration address; empty: ROOSTER_CONFIG_URL
  bool help = false;
};

// Parses the command line; the error says what is wrong.
engine::Result<Options> parseOptions(int argc, char** argv);
const char* usage();

// Registers every game component kind with the global registry.
void registerGameKinds();

// The store the options ask for (the file's folder is created when missing).
engine::Result<std::unique_ptr<engine::PrefsStore>> openPrefs(const Options& options);
std::string defaultPrefsPath();

// The user's data folder for this run (beside the prefs store); empty for a
// scripted run on an in-memory store.
std::string dataFolder(const Options& options);
// Points the analytics and remote-configuration services at their files and
// address.
void configureServices(engine::Engine& engine, const Options& options);

// Puts the game's statics back to launch, loads the build list and opens
// the first scene (or options.scene).
engine::Status startGame(engine::Engine& engine, const Options& options);

// Queues a press at the centre of the button of the active object `name`,
// through the same hit test as a mouse click; an error naming what covers
// it, or saying that it is off screen or not interactable.
engine::Status tapObject(engine::Engine& engine, const std::string& name);
// Sets a field of the static game state from text ("LevelCounter" "3").
engine::Status setStaticField(const std::string& field, const std::string& value);
// The value of a field of the static game state as a script writes it.
engine::Result<std::string> staticFieldText(const std::string& field);
// Every field of the static game state, one "name = value" line each.
std::string staticFieldsText();
// How the next ad ends: complete, skip or fail.
engine::Status setNextAdOutcome(engine::Engine& engine, const std::string& outcome);

}  // namespace app
