#pragma once
// A fresh quiet engine per test with the game's kinds registered and every
// static of the game back at its launch value, plus helpers to build small
// scenes from JSON text.

#include <gtest/gtest.h>

#include <string>

#include "core/game_statics.h"
#include "core/kinds.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "support/quiet_engine.h"

namespace testing_support {

class EngineTest : public QuietEngineTest {
 protected:
  EngineTest() {
    game::registerCoreKinds(engine::Registry::global());
    game::resetGameStatics();
  }

  // Opens a one-scene build list made from `json` (and any further scenes),
  // with the game's own templates.
  void openScene(const std::string& json, std::vector<engine::SceneEntry> more = {}) {
    auto s = loadScene(json, "Test", std::move(more), std::string(ROOSTER_SOURCE_DIR) + "/scenes");
    ASSERT_TRUE(s.ok()) << s.error();
  }

  // Opens a scene of the game's own build list, as the game does.
  void openShippedScene(const std::string& name) {
    auto s = loadSceneFile(std::string(ROOSTER_SOURCE_DIR) + "/scenes/build.json", name);
    ASSERT_TRUE(s.ok()) << s.error();
  }

  engine::GameObject& object(const std::string& name) {
    if (engine::GameObject* o = findAny(name)) return *o;
    ADD_FAILURE() << "no object named " << name;
    return world().createObject(name);
  }
};

}  // namespace testing_support
