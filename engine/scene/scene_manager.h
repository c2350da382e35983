#pragma once
// Scenes by name and build index. A load by name or index takes effect after
// the current frame, so a handler that starts a load and then writes a
// stored key still hands that key to the next scene. A background load
// reports progress; held back from activation it stops at exactly
// BackgroundLoad::kHeldProgress until allowed in.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace engine {

class World;

class BackgroundLoad {
 public:
  // Progress while the loaded scene is held back. Comparing a held load's
  // progress with this constant is exact.
  static constexpr float kHeldProgress = 0.9f;
  // Frames a load takes before it is ready.
  static constexpr int kFramesToLoad = 3;

  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowActivation() const { return allow_; }
  void setAllowActivation(bool allow) { allow_ = allow; }
  const std::string& sceneName() const { return scene_; }
  // For tests: what the load reports until its next frame.
  void overrideProgress(float progress) { progress_ = progress; }

 private:
  friend class SceneManager;
  std::string scene_;
  int frames_ = 0;
  float progress_ = 0.0f;
  bool allow_ = true;
  bool done_ = false;
  bool cancelled_ = false;
};

struct SceneEntry {
  std::string name;
  std::string file;  // path of the scene file; empty when `text` holds it
  std::string text;  // the scene's JSON, for scenes made in code
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  // Reads a build list file: {"scenes": [{"name": ..., "file": ...}, ...]};
  // files are relative to the list's folder, as are templates.
  Status loadBuildList(const std::string& path);
  void setBuildList(std::vector<SceneEntry> scenes, std::string templateDir = ".");
  const std::vector<SceneEntry>& buildList() const { return scenes_; }
  int buildIndexOf(std::string_view name) const;

  const std::string& activeName() const { return activeName_; }
  int activeIndex() const { return activeIndex_; }

  // Loads after the current frame. An unknown name or index writes an error
  // line and changes nothing.
  void load(std::string_view name);
  void load(int buildIndex);
  std::shared_ptr<BackgroundLoad> loadInBackground(std::string_view name);
  std::shared_ptr<BackgroundLoad> loadInBackground(int buildIndex);

  // Replaces the active scene now (launch, tests). Kept objects stay.
  Status open(std::string_view name);

  // End of frame: moves background loads on and applies the pending load.
  void endOfFrame();
  bool loadPending() const { return pending_.has_value(); }

 private:
  Status replaceActive(int index);

  World& world_;
  std::vector<SceneEntry> scenes_;
  std::string templateDir_ = ".";
  std::string activeName_;
  int activeIndex_ = -1;
  std::optional<int> pending_;
  std::vector<std::shared_ptr<BackgroundLoad>> background_;
};

}  // namespace engine
