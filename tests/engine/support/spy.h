#pragma once
// Spy components for the engine tests. Every hook call goes to one shared
// log as "<name>.<hook>", where the name is the spy's label or else its
// object's name; a test may attach an action to any "<name>.<hook>", which
// runs right after the call is logged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "support/quiet_engine.h"
#include "support/spy_log.h"

namespace enginetest {

class Spy;
using Events = std::vector<std::string>;

Events& events();
std::map<std::string, std::function<void(Spy&)>>& actions();
// Physics, frame and after-frame steps flood the log; tests about other
// things turn them off.
bool& logSteps();
// The log so far, emptied.
Events takeEvents();
// Engine settings for tests: in-memory prefs, no log echo.
engine::Engine::Config quietConfig();

class Spy : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Spy>& k);

  std::string label;
  int32_t count = 0;
  float speed = 0.0f;
  bool flag = false;
  engine::Vec3 offset{0.0f};
  engine::Vec4 tint{1.0f};
  std::vector<std::string> words;
  engine::ObjectRef target;
  engine::Ref<Spy> peer;
  engine::MethodBinding binding;

  std::string name() const { return label.empty() ? object().name() : label; }

  void Ping() { note("Ping"); }
  void Pong() { note("Pong"); }
  // Stops its own repeating call from inside it.
  void SelfCancel() {
    note("SelfCancel");
    cancelScheduled("SelfCancel");
  }
  void Scale(float factor) {
    speed *= factor;
    note("Scale");
  }
  void Add(int32_t amount) {
    count += amount;
    note("Add");
  }

 protected:
  void wake() override { note("wake"); }
  void start() override { note("start"); }
  void physicsStep() override { step("physics"); }
  void frameStep() override { step("frame"); }
  void afterFrameStep() override { step("after"); }
  void onEnabled() override { note("enabled"); }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }

 private:
  void step(const char* hook) {
    if (logSteps()) note(hook);
    else act(hook);
  }
  void note(const char* hook);
  void act(const char* hook);
};

// Registers "TestSpy" once per process.
void registerSpies();

// A fresh, quiet engine per test and an empty spy log.
class EngineTest : public testing_support::QuietEngineTest {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::SceneManager& scenes() { return eng().scenes(); }
  engine::Log& log() { return eng().log(); }

  // Sets a build list of scenes given as JSON text, in order.
  void setScenes(std::vector<std::pair<std::string, std::string>> scenes);
  // Opens a one-scene build list holding `json`; the test fails if it cannot.
  void openScene(const std::string& json, const std::string& name = "Main");

  engine::GameObject& obj(std::string_view name);
  Spy& spy(std::string_view objectName);
  // An active top-level object with one spy, woken now.
  Spy& addSpy(const std::string& objectName, engine::GameObject* parent = nullptr);
  void tick(int n = 1) { ticks(n); }
  // Whether `entry` has been logged.
  static bool logged(std::string_view entry);
};

}  // namespace enginetest
