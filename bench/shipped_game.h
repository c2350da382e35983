#pragma once
// What the benchmarks of the game's own scenes share: a quiet engine, the
// game's kinds with the static state as at launch, and a shipped scene opened
// the way the headless runner opens one.

#include <string>

#include "app/game.h"
#include "app/window.h"
#include "core/static_variables.h"
#include "engine/engine.h"

namespace bench {

inline engine::Engine::Config quietEngine() {
  engine::Engine::Config c;
  c.echoLog = false;
  return c;
}

inline std::string shippedBuildList() { return std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json"; }

// A case sets the static fields it needs after this.
inline void freshGame() {
  app::registerGameKinds();
  game::StaticVariables::restoreLaunchValues();
}

inline bool openShipped(engine::Engine& e, const std::string& scene) {
  app::prepareHeadless(e);
  return e.scenes().loadBuildList(shippedBuildList()).ok() && e.scenes().open(scene).ok();
}

}  // namespace bench
