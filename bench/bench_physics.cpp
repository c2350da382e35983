// One physics step of a busy level: 200 rigid bodies (boxes and spheres,
// some stacked five high, the rest dropped onto the ground and onto blocks)
// among 500 static boxes. Budget: 1 ms a step.
//
// BM_StepWhileSettling times the first three seconds after the drop, when
// nearly every body is awake and landing (the scene is rebuilt every 180
// steps); BM_StepAtRest times the same scene once everything has settled.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/kinds.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/registry.h"

namespace {

using engine::Vec3;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSettlingSteps = 180;

class Level {
 public:
  Level() : engine_(quiet()) {
    engine::World& w = engine_.world();
    w.createObject("Ground").addComponent<engine::GroundPlane>();

    // 500 blocks on a 25 x 20 grid, 4 m apart, of a few sizes.
    for (int i = 0; i < 500; ++i) {
      engine::GameObject& o = w.createObject("Block " + std::to_string(i));
      float x = static_cast<float>(i % 25) * 4.0f - 48.0f;
      float z = static_cast<float>(i / 25) * 4.0f - 38.0f;
      float h = 0.5f + static_cast<float>(i % 3) * 0.5f;
      o.transform().setPosition(Vec3{x, h * 0.5f, z});
      o.addComponent<engine::BoxCollider>()->setSize(Vec3{1.5f, h, 1.5f});
    }

    // 20 stacks of 5 boxes between the blocks.
    int n = 0;
    for (int s = 0; s < 20; ++s) {
      float x = static_cast<float>(s % 5) * 8.0f - 14.0f;
      float z = static_cast<float>(s / 5) * 8.0f - 10.0f;
      for (int k = 0; k < 5; ++k) addBody(w, n++, Vec3{x, 0.5f + static_cast<float>(k), z}, false);
    }
    // 100 more dropped from up to 8 m, half of them spheres, over ground and blocks.
    for (int i = 0; i < 100; ++i) {
      float x = static_cast<float>(i % 10) * 3.7f - 18.0f;
      float z = static_cast<float>(i / 10) * 3.3f - 16.0f;
      addBody(w, n++, Vec3{x, 3.0f + static_cast<float>(i % 6), z}, i % 2 == 0);
    }
  }

  engine::PhysicsWorld& physics() { return engine_.physics(); }

 private:
  static engine::Engine::Config quiet() {
    engine::registerEngineKinds(engine::Registry::global());  // as the app does first
    engine::Engine::Config c;
    c.echoLog = false;
    return c;
  }
  static void addBody(engine::World& w, int n, Vec3 at, bool sphere) {
    engine::GameObject& o = w.createObject("Body " + std::to_string(n));
    o.transform().setPosition(at);
    if (sphere) o.addComponent<engine::SphereCollider>()->setRadius(0.4f);
    else o.addComponent<engine::BoxCollider>();
    o.addComponent<engine::Rigidbody>();
  }

  engine::Engine engine_;
};

void BM_StepWhileSettling(benchmark::State& state) {
  auto level = std::make_unique<Level>();
  int steps = 0;
  for (auto _ : state) {
    if (steps == kSettlingSteps) {
      state.PauseTiming();
      level.reset();
      level = std::make_unique<Level>();
      steps = 0;
      state.ResumeTiming();
    }
    level->physics().step(kStep);
    ++steps;
  }
}
BENCHMARK(BM_StepWhileSettling)->Unit(benchmark::kMicrosecond);

void BM_StepAtRest(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 600; ++i) level.physics().step(kStep);
  for (auto _ : state) level.physics().step(kStep);
}
BENCHMARK(BM_StepAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
