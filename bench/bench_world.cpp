// The game's world scenes: frames with physics, cameras and the minimap, and
// loading the world scene from its file.

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "core/static_variables.h"
#include "world/main_script.h"
#include "engine/engine.h"

namespace {

engine::Engine::Config quiet() {
  engine::Engine::Config c;
  c.echoLog = false;
  return c;
}

bool openFrom(engine::Engine& e, const std::string& buildList, const std::string& scene) {
  return e.scenes().loadBuildList(buildList).ok() && e.scenes().open(scene).ok();
}

// The sandbox: both follow cameras, the minimap controller and 50 markers.
void BM_SandboxFrame(benchmark::State& state) {
  app::registerGameKinds();
  engine::Engine e(quiet());
  if (!openFrom(e, std::string(ROOSTER_SOURCE_DIR) + "/tests/fixtures/sandbox/scenes/build.json", "Sandbox"))
    return state.SkipWithError("sandbox did not load");
  e.input().setAxis("Vertical", 1.0f);
  for (int i = 0; i < 10; ++i) e.tick();
  for (auto _ : state) e.tick();
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);

// "Gameplay" at level 1.
void BM_GameplayFrame(benchmark::State& state) {
  app::registerGameKinds();
  game::StaticVariables::restoreLaunchValues();
  engine::Engine e(quiet());
  if (!openFrom(e, std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json", "Gameplay"))
    return state.SkipWithError("Gameplay did not load");
  for (int i = 0; i < 10; ++i) e.tick();
  // The countdown would end the level during a long run; keep it going.
  for (auto _ : state) {
    game::MainScript::targetTime = 100.0f;
    e.tick();
  }
  if (e.scenes().activeName() != "Gameplay") state.SkipWithError("the level ended");
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_GameplayLoad(benchmark::State& state) {
  app::registerGameKinds();
  engine::Engine e(quiet());
  if (!e.scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json").ok())
    return state.SkipWithError("no build list");
  for (auto _ : state)
    if (!e.scenes().open("Gameplay").ok()) return state.SkipWithError("Gameplay did not load");
}
BENCHMARK(BM_GameplayLoad)->Unit(benchmark::kMillisecond);

}  // namespace
