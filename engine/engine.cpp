#include "engine/engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/kinds.h"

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
      prefs_(config.prefs ? std::move(config.prefs) : PrefsStore::inMemory()),
      assetDir_(config.assetDir.empty() ? std::string(ROOSTER_SOURCE_DIR) + "/assets" : config.assetDir),
      audio_(std::make_unique<AudioOutput>(assetDir_)) {
  gEngine = this;
  log_.setEcho(config.echoLog);
  // A write the file did not take lives only in memory until the game ends:
  // say so rather than lose progress silently.
  prefs_->setWriteErrorHandler([this](const std::string& error) { log_.error(error + "; progress is kept only until the game ends"); });
  registerEngineKinds(Registry::global());
}

Engine::~Engine() = default;
Engine::CurrentScope::~CurrentScope() { gEngine = previous; }

void Engine::setAudioOutput(std::unique_ptr<AudioOutput> out) { audio_ = std::move(out); }

void Engine::tick() {
  clock_.advance();
  input_.beginTick();
  services_.ads->deliverEvents(log_);
  world_.runStarts();
  if (clock_.timeScale() > 0.0f) {
    world_.runPhysicsSteps();
    if (physicsStepper_) physicsStepper_(clock_.deltaTime());
    world_.dispatchContacts();
    world_.runStarts();
  }
  if (tapResolver_)
    for (const auto& tap : input_.taps()) tapResolver_(*this, tap);
  world_.runFrameSteps(clock_.scaledUnits());
  world_.runRoutines();
  world_.runAfterFrameSteps();
  world_.flush();
  scenes_.endOfFrame();
}

void Engine::runFor(double seconds) {
  int64_t ticks = std::llround(seconds * Clock::kTicksPerSecond);
  for (int64_t i = 0; i < ticks; ++i) tick();
}

void Engine::setBackground(bool toBackground) {
  if (background_ == toBackground) return;
  background_ = toBackground;
  world_.notifyBackground(toBackground);
}

}  // namespace engine
