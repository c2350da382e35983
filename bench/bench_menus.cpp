// The menu scenes: loading each from its file, a headless menu frame, and a
// 1280x720 menu frame painted by the software renderer as the window does.
//
// Budgets: a load 10 ms, a headless frame 50 us, a painted frame 4 ms.

#include <benchmark/benchmark.h>

#include "bench/shipped_game.h"
#include "bench/window_frames.h"
#include "engine/engine.h"

namespace {

const char* const kScenes[] = {"StartScene", "MainMenu", "MainMenu1", "CharacterSelection", "LevelSelection"};

struct Menu {
  explicit Menu(const char* scene) : engine(bench::quietEngine()) {
    bench::freshGame();
    ok = bench::openShipped(engine, scene);
    engine.prefs().setInt("Firsttimeshow", 1);
    for (int i = 0; i < 30; ++i) engine.tick();
    ok = ok && engine.scenes().activeName() == scene;
  }
  engine::Engine engine;
  bool ok = false;
};

void BM_MenuLoad(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  Menu menu(scene);
  if (!menu.ok) return state.SkipWithError("the scene did not load");
  for (auto _ : state)
    if (!menu.engine.scenes().open(scene).ok()) return state.SkipWithError("the scene did not load");
}
BENCHMARK(BM_MenuLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  Menu menu(scene);
  if (!menu.ok) return state.SkipWithError("the scene did not load");
  for (auto _ : state) menu.engine.tick();
  if (menu.engine.scenes().activeName() != scene) state.SkipWithError("the scene was left");
}
BENCHMARK(BM_MenuFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_MenuWindowFrame(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  Menu menu(scene);
  if (!menu.ok) return state.SkipWithError("the scene did not load");
  paintWindowFrames(state, menu.engine, [&] { menu.engine.tick(); });
}
BENCHMARK(BM_MenuWindowFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
