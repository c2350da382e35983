// The rooster choice and the bet wheel: a headless frame of "PlayerSelection"
// with the rooster animating, the same frame painted at 1280x720 by the
// software renderer, and a whole spin of the bet wheel, from the press to
// "PlayerSelection" (15 s of turning, 2.3 s to the scene change).
//
// Budgets: a headless frame 0.2 ms; a painted frame 8 ms; the spin under
// 0.5 s of wall time.

#include <benchmark/benchmark.h>

#include "bench/shipped_game.h"
#include "bench/window_frames.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "fight/player_rooster_selection.h"
#include "world/main_script.h"

namespace {

// "PlayerSelection" with a country pressed every 2 s, so that the rooster
// keeps changing state and skin.
struct Selection {
  engine::Engine e{bench::quietEngine()};
  game::PlayerRoosterSelection* sel = nullptr;
  int frame = 0;

  bool open() {
    bench::freshGame();
    if (!bench::openShipped(e, "PlayerSelection")) return false;
    for (const auto& c : game::RoosterMaterials) e.prefs().setInt(std::string(c.key), 1);
    for (int i = 0; i < 10; ++i) e.tick();
    auto all = e.world().findAll<game::PlayerRoosterSelection>();
    sel = all.empty() ? nullptr : all.front();
    return sel != nullptr;
  }
  void tick() {
    if (++frame % 120 == 0) sel->chooseCountry(game::RoosterMaterials[(frame / 120) % 15]);
    e.tick();
  }
};

void BM_PlayerSelectionFrame(benchmark::State& state) {
  Selection s;
  if (!s.open()) return state.SkipWithError("PlayerSelection did not load");
  for (auto _ : state) s.tick();
}
BENCHMARK(BM_PlayerSelectionFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerSelectionPaintedFrame(benchmark::State& state) {
  Selection s;
  if (!s.open()) return state.SkipWithError("PlayerSelection did not load");
  paintWindowFrames(state, s.e, [&] { s.tick(); });
}
BENCHMARK(BM_PlayerSelectionPaintedFrame)->Unit(benchmark::kMillisecond);

// Seed 7 gives the longest spin: three turns.
void BM_BetWheelSpinToPlayerSelection(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::freshGame();
    game::StaticVariables::LevelCounter = 3;
    engine::Engine e(bench::quietEngine());
    if (!bench::openShipped(e, "Gameplay")) return state.SkipWithError("Gameplay did not load");
    e.tick();
    engine::GameObject* wheel = e.world().find("Canvas");
    if (wheel) wheel = wheel->descendant("SpinTheWheel");
    if (!wheel) return state.SkipWithError("no bet wheel");
    wheel->setActive(true);
    e.tick();
    e.random().reseed(7);
    const engine::MethodInfo* press = nullptr;
    engine::Component* spin = nullptr;
    for (auto& c : wheel->descendant("Panel/Wheel")->components())
      if ((press = c->kind()->findMethod("spin"))) {
        spin = c.get();
        break;
      }
    if (!press) return state.SkipWithError("no spin handler");
    state.ResumeTiming();
    press->call(*spin, {});
    int64_t ticks = 0;
    while (e.scenes().activeName() != "PlayerSelection" && ticks < 60 * 20) {
      game::MainScript::targetTime = 100.0f;
      e.tick();
      ++ticks;
    }
    state.PauseTiming();
    if (e.scenes().activeName() != "PlayerSelection") return state.SkipWithError("the spin did not lead on");
    state.counters["game_seconds"] = static_cast<double>(ticks) / 60.0;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BetWheelSpinToPlayerSelection)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
