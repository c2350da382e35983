// The game's world scenes: frames with physics, cameras and the minimap,
// loading the world scene from its file, frames as the window draws them,
// frames with much more scenery, a scripted win and a large unload.
//
// Budgets: a window frame of "Gameplay" 3 ms (in play and under the
// objective dialog), 3.5 ms with 1,000 extra rocks; a headless frame 10 us,
// 30 us with 4,000 extra rocks; the level-1 win at least 1,000 times real
// time; leaving 8,000 colliders 3 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>

#include "app/game.h"
#include "app/script.h"
#include "app/window.h"
#include "bench/shipped_game.h"
#include "bench/window_frames.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "world/main_script.h"

namespace {

// The sandbox: both follow cameras, the minimap controller and 50 markers.
void BM_SandboxFrame(benchmark::State& state) {
  app::registerGameKinds();
  engine::Engine e(bench::quietEngine());
  if (!e.scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/tests/fixtures/sandbox/scenes/build.json").ok() ||
      !e.scenes().open("Sandbox").ok())
    return state.SkipWithError("sandbox did not load");
  e.input().setAxis("Vertical", 1.0f);
  for (int i = 0; i < 10; ++i) e.tick();
  for (auto _ : state) e.tick();
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);

// "Gameplay" at level 1.
void BM_GameplayFrame(benchmark::State& state) {
  bench::freshGame();
  engine::Engine e(bench::quietEngine());
  if (!bench::openShipped(e, "Gameplay")) return state.SkipWithError("Gameplay did not load");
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
  bench::freshGame();
  engine::Engine e(bench::quietEngine());
  if (!bench::openShipped(e, "Gameplay")) return state.SkipWithError("Gameplay did not load");
  for (auto _ : state)
    if (!e.scenes().open("Gameplay").ok()) return state.SkipWithError("Gameplay did not load");
}
BENCHMARK(BM_GameplayLoad)->Unit(benchmark::kMillisecond);

// ---- frames as the window draws them, and how they scale with scenery ----

// "Gameplay" at level 1, opened as a launch does, `rocks` copies of "Death 1"
// scattered over the world around the level's area.
class Level1 {
 public:
  explicit Level1(int rocks = 0) : engine_(bench::quietEngine()) {
    bench::freshGame();
    ok_ = bench::openShipped(engine_, "Gameplay");
    if (!ok_) return;
    if (rocks > 0) {
      engine::GameObject* rock = engine_.world().find("Death 1");
      ok_ = rock != nullptr;
      // A fixed spread over a square kilometre around the level, as long as
      // the car levels' roads; most of it is out of any one view.
      engine::Random spread(11);
      for (int i = 0; ok_ && i < rocks; ++i) {
        float x = static_cast<float>(spread.range(-500, 500)), z = static_cast<float>(spread.range(-500, 500));
        if (std::abs(x) < 12 && std::abs(z + 20) < 12) x += 30;
        engine_.world().copyObject(*rock, {x, 0.0f, z}, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
      }
    }
    run(10);
  }
  bool ok() { return ok_ && engine_.scenes().activeName() == "Gameplay"; }
  engine::Engine& engine() { return engine_; }
  // Leaves the objective dialog and waits out the opening cut-scene.
  bool play() {
    if (!app::tapObject(engine_, "OkButton").ok()) return false;
    for (int i = 0; i < 60 * 30; ++i) {
      run(1);
      engine::GameObject* cut = engine_.world().find("CutScene");
      if (!cut && !engine_.world().find("Objective")) return true;
    }
    return false;
  }
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      // The countdown would end the level during a long run; keep it going.
      game::MainScript::targetTime = 100.0f;
      engine_.tick();
    }
  }

 private:
  engine::Engine engine_;
  bool ok_ = false;
};

// Walks the player to and fro: forward for 3 s, back for 3 s.
void walkInPlace(engine::Engine& e, int64_t tick) {
  e.input().setAxis("Vertical", (tick / 180) % 2 ? -1.0f : 1.0f);
}

// A tick and a 1280x720 frame painted offscreen through the window's own
// painter and world view. Argument 0: in play; 1: under the objective
// dialog; 2: in play with 1,000 extra rocks; 3: in play, walking to and fro,
// so that no frame repeats the one before.
void BM_GameplayWindowFrame(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  Level1 level(mode == 2 ? 1000 : 0);
  if (!level.ok()) return state.SkipWithError("Gameplay did not load");
  if (mode != 1 && !level.play()) return state.SkipWithError("the cut-scene did not end");
  int64_t tick = 0;
  paintWindowFrames(state, level.engine(), [&] {
    if (mode == 3) walkInPlace(level.engine(), tick++);
    level.run(1);
  });
  if (!level.ok()) state.SkipWithError("the level ended");
}
BENCHMARK(BM_GameplayWindowFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// A headless "Gameplay" tick in play with 4,000 extra resting rocks.
// Argument 0: the player stands; 1: the player walks.
void BM_GameplayFrameRocks(benchmark::State& state) {
  Level1 level(4000);
  if (!level.ok() || !level.play()) return state.SkipWithError("Gameplay did not reach play");
  const bool walking = state.range(0) == 1;
  int64_t tick = 0;
  for (auto _ : state) {
    if (walking) walkInPlace(level.engine(), tick++);
    level.run(1);
  }
  if (!level.ok()) state.SkipWithError("the level ended");
}
BENCHMARK(BM_GameplayFrameRocks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The golden level-1 win from launch: the first scene, the load, the walk to
// the friend, the result scene and the next level. "x real time" is game
// seconds played per second of this run.
void BM_Level1WinScripted(benchmark::State& state) {
  app::registerGameKinds();
  const std::string script = std::string(ROOSTER_SOURCE_DIR) + "/tests/app/scripts/level1_win.txt";
  int64_t ticks = 0;
  for (auto _ : state) {
    game::StaticVariables::restoreLaunchValues();
    engine::Engine e(bench::quietEngine());
    app::prepareHeadless(e);
    app::Options options;
    options.dataDir = ROOSTER_SOURCE_DIR;
    if (!app::startGame(e, options).ok()) return state.SkipWithError("the game did not start");
    app::ScriptRunner runner(e);
    std::ifstream in(script);
    if (auto s = runner.run(in, script); !s) return state.SkipWithError(s.error().c_str());
    ticks += e.clock().ticks();
  }
  state.counters["x real time"] =
      benchmark::Counter(static_cast<double>(ticks) / engine::Clock::kTicksPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1WinScripted)->Unit(benchmark::kMillisecond);

// An object whose routine waits for ever.
struct Waiter : engine::Component {
  static void describe(engine::KindBuilder<Waiter>&) {}
  void start() override { startRoutine(waitForEver()); }
  engine::Routine waitForEver() {
    for (;;) co_await engine::nextFrame();
  }
};

// Leaving a scene of 8,000 static colliders (and their physics) for an
// empty one; beside them, as many waiters as the argument says, for which
// the colliders must not pay and whose own leaving stays linear.

void BM_UnloadColliders(benchmark::State& state) {
  std::string many = R"({"objects": [)";
  for (int i = 0; i < 8000; ++i)
    many += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"(", "position": [)" +
            std::to_string(i % 90 * 2) + ", 0, " + std::to_string(i / 90 * 2) +
            R"(], "components": [{"kind": "BoxCollider"}]})";
  for (int i = 0; i < state.range(0); ++i) many += R"(, {"name": "W", "components": [{"kind": "BenchWaiter"}]})";
  many += "]}";
  app::registerGameKinds();  // also when this case runs alone
  static const bool waiter = (engine::Registry::global().add<Waiter>("BenchWaiter"), true);
  (void)waiter;
  engine::Engine e(bench::quietEngine());
  e.scenes().setBuildList({{"Many", "", many}, {"Empty", "", R"({"objects": []})"}});
  for (auto _ : state) {
    state.PauseTiming();
    if (!e.scenes().open("Many").ok()) return state.SkipWithError("scene did not load");
    e.tick();  // the colliders enter the physics world
    state.ResumeTiming();
    if (!e.scenes().open("Empty").ok()) return state.SkipWithError("scene did not load");
    e.tick();
  }
}
BENCHMARK(BM_UnloadColliders)->Arg(0)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
