// The fight: "Gameplayfighting" against the Pakistani rooster with both
// roosters animated, the opponent's agent and the physics; a scripted fight
// from the scene load to "GameOver" (thirty kicks at level 3); and the same
// frames drawn as the window draws them.
//
// Budgets: a headless frame 0.2 ms; a software-rendered 1280x720 frame 8 ms;
// a whole scripted fight under 1 s of wall time.

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "bench/shipped_game.h"
#include "bench/window_frames.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace {

class Fight {
 public:
  Fight() : engine_(bench::quietEngine()) {
    bench::freshGame();
    game::StaticVariables::LevelCounter = 3;
    engine_.prefs().setString("PakRooster", "PakRooster");
    ok_ = bench::openShipped(engine_, "Gameplayfighting");
    if (ok_) run(150);  // the opponent walks in
  }
  bool fighting() { return ok_ && engine_.scenes().activeName() == "Gameplayfighting"; }
  engine::Engine& engine() { return engine_; }
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) engine_.tick();
  }
  // Keeps both standing so that a long run stays a fight.
  void heal() {
    for (const char* name : {"PlayerRooster", "EnemyRooster"})
      if (engine::GameObject* o = engine_.world().find(name))
        o->child(0)->child(0)->child(0)->getComponent<engine::Image>()->setFillAmount(1.0f);
  }
  void kick() {
    if (engine::GameObject* gun = engine_.world().find("Gun")) gun->getComponent<engine::Button>()->onClick.front().invoke();
  }

 private:
  engine::Engine engine_;
  bool ok_ = false;
};

void BM_FightFrame(benchmark::State& state) {
  Fight fight;
  if (!fight.fighting()) return state.SkipWithError("Gameplayfighting did not open");
  int64_t n = 0;
  for (auto _ : state) {
    if (++n % 30 == 0) {
      fight.heal();
      fight.kick();
    }
    fight.run(1);
  }
  if (!fight.fighting()) state.SkipWithError("the fight ended");
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

void BM_ScriptedFightToGameOver(benchmark::State& state) {
  for (auto _ : state) {
    Fight fight;
    if (!fight.fighting()) return state.SkipWithError("Gameplayfighting did not open");
    for (int i = 0; i < 40 && fight.fighting(); ++i) {
      fight.kick();
      fight.run(33);
    }
    fight.run(6 * 60);
    if (fight.engine().scenes().activeName() != "GameOver") return state.SkipWithError("the fight did not end in GameOver");
  }
}
BENCHMARK(BM_ScriptedFightToGameOver)->Unit(benchmark::kMillisecond);

void BM_FightWindowFrame(benchmark::State& state) {
  Fight fight;
  if (!fight.fighting()) return state.SkipWithError("Gameplayfighting did not open");
  int64_t n = 0;
  paintWindowFrames(state, fight.engine(), [&] {
    if (++n % 30 == 0) {
      fight.heal();
      fight.kick();
    }
    fight.run(1);
  });
  if (!fight.fighting()) state.SkipWithError("the fight ended");
}
BENCHMARK(BM_FightWindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace
