#pragma once
// Menu scenes built from small JSON texts under the names the menus branch
// on, with the other scenes of the road as empty stand-ins.

#include <memory>
#include <string>
#include <vector>

#include "core/ads_manager.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "fight/kinds.h"
#include "menus/kinds.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"

namespace menus_test {

class MenuTest : public testing_support::EngineTest {
 protected:
  MenuTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerMenuKinds(engine::Registry::global());
    game::registerFightKinds(engine::Registry::global());  // the world scenes hold the bet wheel
  }

  // Opens `json` as the scene `name`; every other scene of the road is there
  // as an empty scene, so loads can be seen to happen.
  void openAs(const std::string& name, const std::string& json) {
    std::vector<engine::SceneEntry> list{{name, "", json}};
    for (const char* other : {"StartScene", "MainMenu", "MainMenu1", "CharacterSelection", "LevelSelection",
                              "LoadingCharacterSelection", "LoadingGameplay", "Gameplay", "Gameplay 1", "Gameplay2"})
      if (other != name) list.push_back({other, "", R"({"objects": []})"});
    eng().scenes().setBuildList(std::move(list), std::string(ROOSTER_SOURCE_DIR) + "/scenes");
    auto s = eng().scenes().open(name);
    ASSERT_TRUE(s.ok()) << s.error();
    ticks(1);
  }

  // The local wall clock reads `at` now and runs on with game time.
  void setClock(engine::LocalDateTime at) {
    auto c = std::make_unique<engine::ScriptedWallClock>();
    c->set(at, eng().clock());
    eng().services().wallClock = std::move(c);
  }

  bool on(const std::string& name) { return object(name).activeInHierarchy(); }
  void press(const std::string& name) {
    auto* b = object(name).getComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->click()) << name << " did not click";
    ticks(1);
  }
  std::string scene() { return eng().scenes().activeName(); }
  bool logged(const std::string& text) { return eng().log().countContaining(text) > 0; }
  int errors() {
    int n = 0;
    for (const auto& line : eng().log().lines()) n += line.level == engine::LogLevel::Error;
    return n;
  }
};

}  // namespace menus_test
