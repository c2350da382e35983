/*
 * Builds the engine, lends its systems to the world and runs the tick. The constructor makes this
 * engine the current one, and destroying it brings back the one before, so engines can nest if
 * they end in reverse order.
 */
#include "engine/engine.h"

#include <cstdio>
#include <cstdlib>


namespace engine {

namespace {
Engine* gEngine = nullptr;
}

Engine& Engine::current() {
  if (!gEngine) {
    std::fprintf(stderr, "Engine::current() was called with no engine running; create an Engine first.\n");
    std::abort();
  }
  return *gEngine;
}

Engine* Engine::currentOrNull() { return gEngine; }

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config)
    : current_{gEngine},
      prefs_(config.prefs ? std::move(config.prefs) : PrefsStore::inMemory()) {
  // The previous engine is already kept in current_, which is initialised before this overwrites
  // the pointer.
  gEngine = this;
  world_.setAssetDir(config.assetDir.empty() ? std::string(ROOSTER_SOURCE_DIR) + "/assets" : config.assetDir);
  audio_ = std::make_unique<AudioOutput>(world_.assetDir());
  world_.log().setEcho(config.echoLog);
  world_.lend(&input_);
  world_.lend(&random_);
  world_.lend(prefs_.get());
  world_.lend(audio_.get());
  world_.lend(&services_);
  // A write the file did not take lives only in memory until the game ends:
  // say so rather than lose progress silently.
  prefs_->setWriteErrorHandler(
      [this](const std::string& error) { world_.log().error(error + "; progress is kept only until the game ends"); });
  services_.analytics->setLog(&world_.log());
}

// The services outlive the world, whose log their threads write to.
Engine::~Engine() { services_.analytics->detachLog(); }
Engine::CurrentScope::~CurrentScope() { gEngine = previous; }

void Engine::setAudioOutput(std::unique_ptr<AudioOutput> out) {
  audio_ = std::move(out);
  // The assignment above destroyed the former output, so the world has to be lent the new one.
  world_.lend(audio_.get());
}

void Engine::tick() {
  Clock& clock = world_.clock();
  clock.advance();
  input_.beginTick();
  services_.ads->deliverEvents(world_.log());
  services_.remoteConfig->deliverEvents(world_.log());
  world_.runStarts();
  // At time scale 0 only this block is skipped: taps, frame steps and routines below still run, so
  // buttons answer during a pause.
  if (clock.timeScale() > 0.0f) {
    world_.runPhysicsSteps();
    physics_.step(clock.deltaTime());
    if (afterPhysics_) afterPhysics_(clock.deltaTime());
    world_.dispatchContacts();
    world_.runStarts();
  }
  for (const auto& tap : input_.taps()) taps_.run(world_, tap);
  world_.runFrameSteps(clock.scaledUnits());
  world_.runRoutines();
  world_.runAfterFrameSteps();
  world_.flush();
  scenes_.endOfFrame();
  world_.log().flushEcho();
}

void Engine::runFor(double seconds) {
  // Rounds to the nearest whole tick: at 60 ticks a second, 0.51 s is 30.6 and runs 31.
  int64_t ticks = std::llround(seconds * Clock::kTicksPerSecond);
  for (int64_t i = 0; i < ticks; ++i) tick();
}

void Engine::setBackground(bool toBackground) {
  // Repeating the same state notifies nobody.
  if (background_ == toBackground) return;
  background_ = toBackground;
  world_.notifyBackground(toBackground);
}

}  // namespace engine
