#pragma once
// The running engine: one context that owns the clock, the world and its
// scenes, the prefs store, input, the log and the platform services. Game
// code reaches it through Engine::current(); tests make one per case.
//
// One tick of the loop, in this order (the window and the headless runner
// both call tick(); the window feeds it from wall time through an
// accumulator, the runner just steps):
//
//   1. the clock advances one tick (1/60 s real, times the time scale)
//   2. this tick's input commands take effect (axes, key releases), and
//      the platform services' queued events are delivered (ads)
//   3. pending starts
//   4. at a time scale above 0: physics steps, the physics world's step,
//      then the trigger and collision events collected during it;
//      pending starts again for anything those enabled
//   5. taps: click listeners of the tapped buttons
//   6. frame steps, then the scheduled calls that fell due
//   7. routines whose wait is over
//   8. after-frame steps
//   9. flush: objects marked destroyed are freed
//  10. a pending scene load takes effect; the new scene wakes now and
//      starts in the next tick
//
// Sound sources need no step: a source works out from the real time when
// its clip has ended.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/services/services.h"
#include "engine/time/clock.h"

namespace engine {

class Engine {
 public:
  struct Config {
    std::unique_ptr<PrefsStore> prefs;  // in memory when empty
    std::string assetDir;               // pictures, clips, animator files
    bool echoLog = true;                // copy log lines to standard error
  };

  explicit Engine(Config config);
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine. Calling it with none running is a programmer error.
  static Engine& current();
  static Engine* currentOrNull();

  void tick();
  // Runs ticks until `seconds` of real time have passed.
  void runFor(double seconds);

  Log& log() { return log_; }
  Random& random() { return random_; }
  Clock& clock() { return clock_; }
  Input& input() { return input_; }
  PrefsStore& prefs() { return *prefs_; }
  World& world() { return world_; }
  SceneManager& scenes() { return scenes_; }
  AudioOutput& audio() { return *audio_; }
  Services& services() { return services_; }
  const std::string& assetDir() const { return assetDir_; }

  void setAudioOutput(std::unique_ptr<AudioOutput> out);
  // The hit test that turns a tap at a canvas point into a button; set by
  // the UI layer (engine/ui) so this core stays free of it.
  using TapResolver = std::function<void(Engine&, const Input::Tap&)>;
  void setTapResolver(TapResolver r) { tapResolver_ = std::move(r); }
  // Hook run during the physics phase after the components' physics steps
  // (the physics world registers itself here).
  void setPhysicsStepper(std::function<void(float dt)> stepper) { physicsStepper_ = std::move(stepper); }

  // The game goes to (true) or returns from (false) the background.
  void setBackground(bool toBackground);
  bool inBackground() const { return background_; }

 private:
  // Declared first so that it goes last: routine locals and components may
  // still reach this engine from their destructors while the world goes.
  struct CurrentScope {
    Engine* previous = nullptr;
    ~CurrentScope();
  };
  CurrentScope current_;
  Log log_;
  Random random_;
  Clock clock_;
  Input input_;
  std::unique_ptr<PrefsStore> prefs_;
  std::string assetDir_;
  std::unique_ptr<AudioOutput> audio_;
  Services services_;
  World world_;
  SceneManager scenes_{*this};
  TapResolver tapResolver_;
  std::function<void(float)> physicsStepper_;
  bool background_ = false;
};

// Short forms for game code.
inline Engine& engineNow() { return Engine::current(); }

}  // namespace engine
