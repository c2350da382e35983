// rooster: the game. With a window by default; --headless runs the same loop
// without one, at full speed, optionally driven by a script.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string_view>

#include "app/game.h"
#include "app/opengl_probe.h"
#include "app/script.h"
#include "app/window.h"

namespace {

// Whether writes are still missing from the store after one more try; says so.
bool unsavedOnExit(engine::Engine& engine) {
  auto saved = engine.prefs().saveUnsaved();
  if (!saved) std::cerr << "rooster: " << app::printable(saved.error()) << "\n";
  return !saved;
}

// A script's relative screenshot names resolve in `dir`; without one they
// are skipped, so a scripted play writes its screens only when asked.
app::ScriptRunner::Screenshot inFolder(app::ScriptRunner::Screenshot shot, const std::string& dir, engine::Log& log) {
  return [shot = std::move(shot), dir, &log](const std::string& file) {
    std::filesystem::path p(file);
    if (p.is_absolute()) return shot(file);
    if (dir.empty()) {
      log.info("screenshot " + file + " skipped (no --screenshot-dir)");
      return engine::success();
    }
    return shot((std::filesystem::path(dir) / p).string());
  };
}

}  // namespace

int main(int argc, char** argv) {
  // The window's child that finds out what OpenGL is here.
  if (argc == 2 && std::string_view(argv[1]) == app::kOpenGlProbeArgument) app::runOpenGlProbe();
  auto options = app::parseOptions(argc, argv);
  if (!options) {
    std::cerr << "rooster: " << options.error() << "\n" << app::usage();
    return 2;
  }
  if (options->help) {
    std::cout << app::usage() << "\n" << app::ScriptRunner::help();
    return 0;
  }
  auto prefs = app::openPrefs(options.value());
  if (!prefs) {
    std::cerr << "rooster: " << prefs.error() << "\n";
    return 1;
  }
  app::registerGameKinds();
  engine::Engine::Config config;
  config.prefs = std::move(prefs.value());
  config.assetDir = options->dataDir + "/assets";
  engine::Engine engine(std::move(config));
  app::configureServices(engine, options.value());

  if (!options->headless) {
    // A player's wheels and fights differ from launch to launch; headless
    // runs keep the fixed seed so that scripts replay alike.
    std::random_device entropy;
    engine.random().reseed(uint64_t{entropy()} << 32 | entropy());
    return app::runWindow(engine, options.value());
  }

  app::prepareHeadless(engine);
  if (auto s = app::startGame(engine, options.value()); !s) {
    std::cerr << "rooster: " << s.error() << "\n";
    return 1;
  }
  if (!options->screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options->screenshotDir, ec);
    if (ec || !std::filesystem::is_directory(options->screenshotDir, ec)) {
      std::cerr << "rooster: --screenshot-dir " << app::printable(options->screenshotDir)
                << ": cannot make the folder" << (ec ? " (" + ec.message() + ")" : std::string()) << "\n";
      return 1;
    }
  }
  app::ScriptRunner runner(engine, inFolder(app::screenshotter(engine), options->screenshotDir, engine.log()));
  if (!options->script.empty()) {
    engine::Status result = engine::success();
    if (options->script == "-") {
      result = runner.run(std::cin, "<stdin>");
    } else {
      std::error_code ec;
      std::ifstream in(options->script);
      if (std::filesystem::is_directory(options->script, ec)) {
        std::cerr << "rooster: the script " << app::printable(options->script) << " is a folder, not a file\n";
        return 1;
      }
      if (!in) {
        std::cerr << "rooster: cannot read the script " << app::printable(options->script) << "\n";
        return 1;
      }
      result = runner.run(in, options->script);
    }
    if (!result) {
      std::cerr << "rooster: " << app::printable(result.error()) << "\n";
      unsavedOnExit(engine);
      return 1;
    }
  } else {
    while (!engine.services().quitRequested) engine.tick();
  }
  if (!options->screenshot.empty()) {
    if (auto s = app::screenshotter(engine)(options->screenshot); !s) {
      std::cerr << "rooster: " << app::printable(s.error()) << "\n";
      unsavedOnExit(engine);
      return 1;
    }
  }
  return unsavedOnExit(engine) ? 1 : 0;
}
