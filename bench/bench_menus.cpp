// The menu scenes: loading each from its file, a headless menu frame, and a
// 1280x720 menu frame painted by the software renderer as the window does.
//
// Budgets: a load 10 ms, a headless frame 50 us, a painted frame 4 ms.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "app/window.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/render/frame_painter.h"
#include "engine/render/pictures.h"
#include "engine/render/sdl_setup.h"
#include "engine/render/world_drawer.h"

namespace {

const char* const kScenes[] = {"StartScene", "MainMenu", "MainMenu1", "CharacterSelection", "LevelSelection"};

struct Menu {
  explicit Menu(const char* scene) : engine(config()) {
    app::registerGameKinds();
    game::StaticVariables::restoreLaunchValues();
    app::prepareHeadless(engine);
    ok = engine.scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json").ok() &&
         engine.scenes().open(scene).ok();
    engine.prefs().setInt("Firsttimeshow", 1);
    for (int i = 0; i < 30; ++i) engine.tick();
    ok = ok && engine.scenes().activeName() == scene;
  }
  static engine::Engine::Config config() {
    engine::Engine::Config c;
    c.echoLog = false;
    return c;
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
  if (!engine::render::initImageAndText().ok()) return state.SkipWithError("no text rendering");
  engine::render::PictureLibrary pictures(menu.engine.assetDir());
  auto frame = engine::render::OffscreenFrame::make(pictures, menu.engine.log());
  if (!frame) return state.SkipWithError(frame.error().c_str());
  engine::render::FramePainter& painter = frame.value()->painter();
  painter.setWorldStep(engine::render::paintWorldView);
  for (int i = 0; i < 4; ++i) painter.paint(menu.engine.world(), nullptr);  // pictures decoded, textures made
  for (auto _ : state) {
    menu.engine.tick();
    painter.paint(menu.engine.world(), nullptr);
    SDL_RenderFlush(frame.value()->renderer());  // the software renderer draws here
  }
}
BENCHMARK(BM_MenuWindowFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
