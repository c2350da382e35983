#pragma once
// The running engine: one context that owns the world (with its clock and
// log) and its scenes, the prefs store, input, the physics world, the tap
// phase and the platform services. Game code and the app reach it through
// Engine::current(); engine modules never do: they reach what they need
// through their object's world. Whoever makes an engine registers the
// engine's kinds first (registerEngineKinds, engine/kinds.h).
//
// The engine's layers, lowest first. A file includes headers of its own
// layer and those below only, and each layer's library links only the
// layers below it; engine/CMakeLists.txt checks both at build time, reading
// the list from here. Game code and app/ sit above all of them.
//
//   base: base math time input prefs
//   scene: scene
//   features: ui physics audio animation navigation view controls services media
//   render: render
//   engine: engine
//
// base: the log, ids, maths, the clock, scheduled calls and routines, input
// commands, the prefs store. scene: objects, components, the kind registry,
// scene files and loads; the world holds the clock and the log (the
// registry and the JSON readers, engine/scene/field_readers.h, are included
// from .cpp files only, so headers stay light). features: the component
// kinds and systems of the platform, which reach the clock, the log and the
// systems lent to the world (input, sound output, physics, services)
// through their object's world. render: drawing and sound on SDL, for the
// window only. engine: this file, the loop that owns and ties
// them; the headless runner and the tests leave render out.
//
// One tick of the loop, in this order (the window and the headless runner
// both call tick(); the window feeds it from wall time through an
// accumulator, the runner just steps):
//
//   1. the clock advances one tick (1/60 s real, times the time scale)
//   2. this tick's input commands take effect (axes, key releases), and
//      the platform services' queued events are delivered (ads, remote
//      configuration)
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
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/services/services.h"
#include "engine/time/clock.h"
#include "engine/ui/ui.h"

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

  Log& log() { return world_.log(); }
  Random& random() { return random_; }
  Clock& clock() { return world_.clock(); }
  Input& input() { return input_; }
  PrefsStore& prefs() { return *prefs_; }
  World& world() { return world_; }
  SceneManager& scenes() { return scenes_; }
  AudioOutput& audio() { return *audio_; }
  Services& services() { return services_; }
  PhysicsWorld& physics() { return physics_; }
  const std::string& assetDir() const { return world_.assetDir(); }

  void setAudioOutput(std::unique_ptr<AudioOutput> out);
  // For tests of the tick order: runs in the physics phase right after the
  // physics world's step.
  void setAfterPhysicsHook(std::function<void(float dt)> hook) { afterPhysics_ = std::move(hook); }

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
  Random random_;
  Input input_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<AudioOutput> audio_;
  Services services_;
  // Goes right after the world: what the store reports from then on (its
  // own closing) must not reach the world's log.
  struct PrefsLogDetach {
    PrefsStore* prefs;
    ~PrefsLogDetach() { prefs->setWriteErrorHandler(nullptr); }
  };
  PrefsLogDetach prefsLogDetach_{prefs_.get()};
  World world_;
  // The systems of the tick, in the order they run in it.
  PhysicsWorld physics_{world_};
  TapPhase taps_;
  SceneManager scenes_{world_};
  std::function<void(float)> afterPhysics_;
  bool background_ = false;
};

// Short forms for game code.
inline Engine& engineNow() { return Engine::current(); }
// Opens an outside link through the running engine's services.
inline void openLink(const std::string& url) { openLink(Engine::current().world(), url); }

}  // namespace engine
