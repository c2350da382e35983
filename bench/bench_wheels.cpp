// The reward wheels headless: 15 s of game time with the coin wheel of
// "MainMenu1" turning throughout (pressed again at every stop), and single
// frames of "MainMenu1" and "MainMenu" with their wheel turning.
//
// Budgets: the 15 s under 0.2 s of wall time; a frame 50 us.

#include <benchmark/benchmark.h>

#include "bench/shipped_game.h"
#include "engine/scene/game_object.h"
#include "menus/spin_coins.h"
#include "menus/spin_wheel.h"

namespace {

template <typename T>
T* componentOn(engine::Engine& e, const char* name) {
  for (engine::GameObject* o : e.world().objects())
    if (o->name() == name)
      if (T* c = o->getComponent<T>()) return c;
  return nullptr;
}

struct WheelMenu {
  explicit WheelMenu(const char* scene) {
    bench::freshGame();
    ok = bench::openShipped(e, scene);
    e.prefs().setInt("Firsttimeshow", 1);
    e.random().reseed(7);
    for (int i = 0; i < 30; ++i) e.tick();
  }
  engine::Engine e{bench::quietEngine()};
  bool ok = false;
};

constexpr int kTicksIn15s = 15 * 60;

void BM_CoinWheel15Seconds(benchmark::State& state) {
  WheelMenu menu("MainMenu1");
  auto* wheel = componentOn<game::spinCoins>(menu.e, "Wheel");
  if (!menu.ok || !wheel) return state.SkipWithError("no coin wheel in MainMenu1");
  int spins = 0;
  for (auto _ : state) {
    for (int i = 0; i < kTicksIn15s; ++i) {
      if (!wheel->spinning && !wheel->startspining) {
        wheel->spin();
        ++spins;
      }
      menu.e.tick();
    }
  }
  state.counters["spins"] = benchmark::Counter(spins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CoinWheel15Seconds)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CoinWheelFrame(benchmark::State& state) {
  WheelMenu menu("MainMenu1");
  auto* wheel = componentOn<game::spinCoins>(menu.e, "Wheel");
  if (!menu.ok || !wheel) return state.SkipWithError("no coin wheel in MainMenu1");
  for (auto _ : state) {
    if (!wheel->spinning && !wheel->startspining) wheel->spin();
    menu.e.tick();
  }
}
BENCHMARK(BM_CoinWheelFrame)->Unit(benchmark::kMicrosecond);

// The free wheel is spun again through a claim whenever it has come to rest.
void BM_FreeWheelFrame(benchmark::State& state) {
  WheelMenu menu("MainMenu");
  auto* wheel = componentOn<game::SpinWheel>(menu.e, "SpinWheel");
  if (!menu.ok || !wheel) return state.SkipWithError("no free wheel in MainMenu");
  for (auto _ : state) {
    if (!wheel->spinning || wheel->isSpinStopped) {
      wheel->giveReward();
      wheel->clickOnSpinbutton();
    }
    menu.e.tick();
  }
}
BENCHMARK(BM_FreeWheelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
