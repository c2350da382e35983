// The platform core: frame steps, scheduled calls by name, scene loading.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/kinds.h"
#include "engine/scene/registry.h"

namespace {

// Times the engine on generated scenes: frame steps alone, the whole tick, calls scheduled by
// name, and loading from disk. manyObjects writes scene text whose components are of the kind
// "BenchTicker", so registerKinds has to run before such a scene is opened. Ticker adds to a
// running total in its frame step and in Fire, which gives the engine a small, countable piece of
// work.
class Ticker : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Ticker>& k) { k.field("step", &Ticker::step).method("Fire", &Ticker::Fire); }
  int32_t step = 1;
  int64_t total = 0;
  void Fire() { ++total; }

 protected:
  void frameStep() override { total += step; }
};

engine::Engine::Config quiet() {
  engine::registerEngineKinds(engine::Registry::global());  // as the app does first
  engine::Engine::Config c;
  c.echoLog = false;
  return c;
}

// The registry is global and the benchmarks share it, so the lookup keeps the kind from being
// added a second time.
void registerKinds() {
  if (!engine::Registry::global().find("BenchTicker")) engine::Registry::global().add<Ticker>("BenchTicker");
}

// Lays the objects out in rows of 37 along x: object 40 lands at [3, 0, 1]. The comma goes before
// each entry but the first, so a count of zero still gives a valid empty array.
std::string manyObjects(int objects, int componentsEach) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    s += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 37) +
         ", 0, " + std::to_string(i / 37) + R"(], "components": [)";
    for (int c = 0; c < componentsEach; ++c) s += std::string(c ? "," : "") + R"({"kind": "BenchTicker", "step": 2})";
    s += "]}";
  }
  return s + "]}";
}

// One frame of 1,000 objects with 2,000 components.
void BM_FrameStep(benchmark::State& state) {
  registerKinds();
  engine::Engine e(quiet());
  e.scenes().setBuildList({{"Many", "", manyObjects(1000, 2)}});
  if (!e.scenes().open("Many").ok()) return state.SkipWithError("scene did not load");
  e.tick();
  for (auto _ : state) e.world().runFrameSteps(e.clock().scaledUnits());
  // Invert turns the rate into time per component step, with 2000 steps an iteration. 1,000
  // iterations in 0.01 s are 2e8 steps a second, which inverts to 5e-9 s, or 5 ns.
  state.counters["per component ns"] =
      benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// The whole tick of that scene, with every phase of the loop.
void BM_Tick(benchmark::State& state) {
  registerKinds();
  engine::Engine e(quiet());
  e.scenes().setBuildList({{"Many", "", manyObjects(1000, 2)}});
  if (!e.scenes().open("Many").ok()) return state.SkipWithError("scene did not load");
  for (auto _ : state) e.tick();
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

// 10,000 calls scheduled by method name, then fired: cost per call.
void BM_ScheduleAndFire(benchmark::State& state) {
  registerKinds();
  engine::Engine e(quiet());
  e.scenes().setBuildList({{"One", "", manyObjects(1, 1)}});
  if (!e.scenes().open("One").ok()) return state.SkipWithError("scene did not load");
  e.tick();
  Ticker* t = e.world().find("O0")->getComponent<Ticker>();
  for (auto _ : state) {
    // Delays cycle through 0 to 9 ticks, so 1,000 calls fall due on each.
    for (int i = 0; i < 10000; ++i) t->schedule("Fire", (i % 10) * (1.0 / 60.0));
    // The engine is not ticked here; the time passed in is moved on by hand through the same ten
    // ticks.
    for (int i = 0; i < 10; ++i) e.world().runFrameSteps(e.clock().scaledUnits() + i * engine::Clock::kUnitsPerTick);
  }
  if (t->total < 10000) state.SkipWithError("calls did not fire");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ScheduleAndFire)->Unit(benchmark::kMillisecond);

// Reading and building a 1,000-object scene file.
void BM_LoadSceneFile(benchmark::State& state) {
  registerKinds();
  auto dir = std::filesystem::temp_directory_path() / "rooster-bench-scenes";
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the engine reads it.
  std::ofstream(dir / "many.json") << manyObjects(1000, 1);
  std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Many", "file": "many.json"}]})";
  engine::Engine e(quiet());
  if (!e.scenes().loadBuildList((dir / "build.json").string()).ok()) return state.SkipWithError("no build list");
  for (auto _ : state) {
    if (!e.scenes().open("Many").ok()) return state.SkipWithError("scene did not load");
  }
}
BENCHMARK(BM_LoadSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace
