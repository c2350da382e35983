#pragma once
// A fresh engine per test with the game's kinds registered and the log kept
// quiet, plus helpers to build small scenes from JSON text.

#include <gtest/gtest.h>

#include <string>

#include "core/kinds.h"
#include "core/static_variables.h"
#include "engine/engine.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    game::registerCoreKinds(engine::Registry::global());
    game::StaticVariables::restoreLaunchValues();
  }

  engine::Engine& eng() { return engine_; }
  engine::PrefsStore& prefs() { return engine_.prefs(); }
  engine::World& world() { return engine_.world(); }

  // Opens a one-scene build list made from `json` (and any further scenes).
  void openScene(const std::string& json, std::vector<engine::SceneEntry> more = {}) {
    std::vector<engine::SceneEntry> list{{"Test", "", json}};
    for (auto& m : more) list.push_back(std::move(m));
    engine_.scenes().setBuildList(std::move(list), std::string(ROOSTER_SOURCE_DIR) + "/scenes");
    auto s = engine_.scenes().open("Test");
    ASSERT_TRUE(s.ok()) << s.error();
  }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine_.tick();
  }
  void seconds(double s) { engine_.runFor(s); }

  // Opens a scene of the game's own build list, as the game does.
  void openShippedScene(const std::string& name) {
    auto s = engine_.scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json");
    ASSERT_TRUE(s.ok()) << s.error();
    auto o = engine_.scenes().open(name);
    ASSERT_TRUE(o.ok()) << o.error();
  }

  // Any object of that name, switched on or off; null when there is none.
  engine::GameObject* findAny(const std::string& name) {
    for (engine::GameObject* o : engine_.world().objects())
      if (o->name() == name) return o;
    return nullptr;
  }
  engine::GameObject& object(const std::string& name) {
    if (engine::GameObject* o = findAny(name)) return *o;
    ADD_FAILURE() << "no object named " << name;
    return engine_.world().createObject(name);
  }

 private:
  static engine::Engine::Config quiet() {
    engine::Engine::Config c;
    c.echoLog = false;
    return c;
  }
  engine::Engine engine_{quiet()};
};

}  // namespace testing_support
