#pragma once
// The engine every test fixture builds on: its log kept to itself, scenes
// from JSON text or from a build-list file, ticks and seconds, objects by
// name, and what the log holds.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace testing_support {

class QuietEngine {
 public:
  // `assetDir`: pictures, clips and animator files; the project's own when empty.
  explicit QuietEngine(std::string assetDir = {}) : engine_(config(std::move(assetDir))) {}

  engine::Engine& eng() { return engine_; }
  engine::World& world() { return engine_.world(); }
  engine::PrefsStore& prefs() { return engine_.prefs(); }

  // A build list of scenes given as JSON text, in order; their templates
  // come from `templateDir`.
  void setScenes(std::vector<engine::SceneEntry> scenes, std::string templateDir = ".") {
    engine_.scenes().setBuildList(std::move(scenes), std::move(templateDir));
  }
  // Opens a build list whose first scene `name` holds `json`.
  engine::Status loadScene(const std::string& json, const std::string& name = "Test",
                           std::vector<engine::SceneEntry> more = {}, std::string templateDir = ".") {
    std::vector<engine::SceneEntry> list{{name, "", json}};
    for (auto& m : more) list.push_back(std::move(m));
    setScenes(std::move(list), std::move(templateDir));
    return engine_.scenes().open(name);
  }
  // Opens the scene `name` of a build-list file.
  engine::Status loadSceneFile(const std::string& buildList, const std::string& name) {
    if (auto s = engine_.scenes().loadBuildList(buildList); !s) return s;
    return engine_.scenes().open(name);
  }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine_.tick();
  }
  void seconds(double s) { engine_.runFor(s); }

  // A live object of that name, switched on or off; null when there is none.
  engine::GameObject* findAny(std::string_view name) {
    for (engine::GameObject* o : engine_.world().objects())
      if (!o->destroyed() && o->name() == name) return o;
    return nullptr;
  }
  // Whether some log line contains `fragment`.
  bool logHas(std::string_view fragment) { return engine_.log().countContaining(fragment) > 0; }

 private:
  static engine::Engine::Config config(std::string assetDir) {
    engine::Engine::Config c;
    c.echoLog = false;
    c.assetDir = std::move(assetDir);
    return c;
  }
  engine::Engine engine_;
};

// The same as a test fixture.
class QuietEngineTest : public ::testing::Test, public QuietEngine {
 protected:
  explicit QuietEngineTest(std::string assetDir = {}) : QuietEngine(std::move(assetDir)) {}
};

}  // namespace testing_support
