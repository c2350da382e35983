// The car mode: "Gameplay2" at car level 1 with the car driving down the
// road (physics, both follow cameras, the minimap), its load from the scene
// files, and the same frames drawn as the window draws them.
//
// Budgets: a headless frame 0.3 ms; the load 20 ms; a software-rendered
// 1280x720 frame 8 ms.

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "app/window.h"
#include "bench/shipped_game.h"
#include "bench/window_frames.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "world/main_script.h"
#include "world/player.h"

namespace {

// Car level 1, the player at the wheel from the start.
class CarLevel {
 public:
  CarLevel() : engine_(bench::quietEngine()) {
    bench::freshGame();
    game::StaticVariables::isgameplay2 = true;
    ok_ = bench::openShipped(engine_, "Gameplay2");
    if (!ok_) return;
    run(2);
    car_ = engine_.world().findWithTag("Car");
    game::Player* player = game::Player::instance.get();
    ok_ = car_.get() && player;
    if (!ok_) return;
    start_ = car_.get()->transform().position();
    player->CarMode1();
    engine_.input().setAxis("Vertical", 1.0f);
    run(10);
  }
  bool ok() { return ok_ && engine_.scenes().activeName() == "Gameplay2" && engine_.clock().timeScale() > 0.0f; }
  engine::Engine& engine() { return engine_; }
  // Ticks on, driving down the lane for 4 s at a time and back to the start,
  // clear of the rocks beside it.
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      game::MainScript::targetTime = 100.0f;  // the countdown would end a long run
      if (engine::GameObject* car = car_.get(); car && ++driven_ % 240 == 0) car->transform().setPosition(start_);
      engine_.tick();
    }
  }

 private:
  engine::Engine engine_;
  engine::ObjectRef car_;
  engine::Vec3 start_{0.0f};
  int64_t driven_ = 0;
  bool ok_ = false;
};

void BM_CarLevelFrame(benchmark::State& state) {
  CarLevel level;
  if (!level.ok()) return state.SkipWithError("Gameplay2 did not start driving");
  for (auto _ : state) level.run(1);
  if (!level.ok()) state.SkipWithError("the drive ended");
}
BENCHMARK(BM_CarLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_CarLevelLoad(benchmark::State& state) {
  app::registerGameKinds();
  engine::Engine e(bench::quietEngine());
  if (!e.scenes().loadBuildList(bench::shippedBuildList()).ok()) return state.SkipWithError("no build list");
  for (auto _ : state)
    if (!e.scenes().open("Gameplay2").ok()) return state.SkipWithError("Gameplay2 did not load");
}
BENCHMARK(BM_CarLevelLoad)->Unit(benchmark::kMillisecond);

void BM_CarLevelWindowFrame(benchmark::State& state) {
  CarLevel level;
  if (!level.ok()) return state.SkipWithError("Gameplay2 did not start driving");
  paintWindowFrames(state, level.engine(), [&] { level.run(1); });
  if (!level.ok()) state.SkipWithError("the drive ended");
}
BENCHMARK(BM_CarLevelWindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace
