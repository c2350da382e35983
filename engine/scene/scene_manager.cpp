/*
 * Keeps the list of scenes and swaps the active one, either at once through open or at the end of
 * a frame. The load functions only record a request, as a pending index or as a shared
 * BackgroundLoad; endOfFrame picks at most one of them and passes it to replaceActive. A pending
 * load goes before background loads, and a swap cancels those still waiting. replaceActive builds
 * the new scene beside the old one and destroys the old one only after the new one was built
 * without error.
 */
#include "engine/scene/scene_manager.h"

#include <filesystem>

#include "engine/base/data_file.h"
#include "engine/scene/world.h"
#include "engine/scene/field_readers.h"

namespace engine {

namespace {

// Text held in the entry wins over its file, and errors then name the scene instead of a path.
Result<Json> readScene(const SceneEntry& entry) {
  if (!entry.text.empty()) return parseJson(entry.text, "scene '" + entry.name + "'");
  return readJsonFile(entry.file);
}

}  // namespace

// The entries are collected in a local list and installed at the end, so a faulty file leaves the
// previous build list in use. The list's folder also becomes the template folder.
Status SceneManager::loadBuildList(const std::string& path) {
  auto doc = readJsonFile(path);
  if (!doc) return Error{doc.error()};
  const Json& j = doc.value();
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return Error{path + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}]}"};
  std::string dir = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent path; "." stands for the current folder.
  if (dir.empty()) dir = ".";
  std::vector<SceneEntry> list;
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    const Json& e = j["scenes"][i];
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
        !e["file"].is_string())
      return Error{path + ": scenes[" + std::to_string(i) + "]: expected {\"name\": text, \"file\": text}"};
    auto file = dataFilePath(dir, e["file"].get<std::string>());
    if (!file) return Error{path + ": scenes[" + std::to_string(i) + "]: " + file.error()};
    list.push_back({e["name"].get<std::string>(), file.value(), ""});
  }
  setBuildList(std::move(list), dir);
  return success();
}

void SceneManager::setBuildList(std::vector<SceneEntry> scenes, std::string templateDir) {
  scenes_ = std::move(scenes);
  templateDir_ = std::move(templateDir);
}

// Gives the first entry of that name, or -1 when there is none.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::load(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    world_.log().error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list.");
    return;
  }
  load(index);
}

void SceneManager::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    world_.log().error("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build list.");
    return;
  }
  // Only one request is kept: a later call in the same frame replaces an earlier one.
  pending_ = buildIndex;
}

std::shared_ptr<BackgroundLoad> SceneManager::loadInBackground(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    world_.log().error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list.");
    return nullptr;
  }
  return loadInBackground(index);
}

std::shared_ptr<BackgroundLoad> SceneManager::loadInBackground(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    world_.log().error("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build list.");
    return nullptr;
  }
  auto load = std::make_shared<BackgroundLoad>();
  load->scene_ = scenes_[buildIndex].name;
  // The handle is shared: endOfFrame advances it here while the caller reads its progress and may
  // hold back activation. No file is read until the scene is activated.
  background_.push_back(load);
  return load;
}

// The index must be valid; callers check it. A scene that can't be read returns before the world
// is touched.
Status SceneManager::replaceActive(int index) {
  const SceneEntry& entry = scenes_[index];
  auto doc = readScene(entry);
  if (!doc) return Error{doc.error()};
  World& world = world_;
  int old = world.currentScene();
  world.beginScene();
  std::string label = entry.file.empty() ? "scene '" + entry.name + "'" : entry.file;
  // The callback runs between building and committing the new scene, so the old scene's objects
  // are gone before the new ones are committed.
  auto s = instantiateScene(world, Registry::global(), doc.value(), label, templateDir_, [&] {
    world.destroyScene(old);
    world.flush();
  });
  if (!s) {
    world.setCurrentScene(old);  // the old scene stays as it was
    return s;
  }
  activeName_ = entry.name;
  activeIndex_ = index;
  return success();
}

Status SceneManager::open(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) return Error{"scene '" + std::string(name) + "' is not in the build list"};
  // Opening a scene directly drops the other requests, even if the open then fails.
  pending_.reset();
  for (auto& b : background_) b->cancelled_ = true;
  background_.clear();
  return replaceActive(index);
}

void SceneManager::endOfFrame() {
  // Taken and cleared before the swap, so a load requested while replaceActive runs stays pending
  // for the next call.
  std::optional<int> next = pending_;
  pending_.reset();
  if (!next) {
    for (auto& b : background_) {
      if (b->done_ || b->cancelled_) continue;
      // Tested before the frame is counted. With 3 frames to load, progress reads about 0.3, 0.6
      // and then 0.9 after the first three calls, and the fourth can activate the scene.
      bool ready = b->frames_ >= BackgroundLoad::kFramesToLoad;
      if (!ready) ++b->frames_;
      // Assigns the constant itself at the end instead of computing it, so that comparing a held
      // load with kHeldProgress is exact.
      b->progress_ = b->frames_ >= BackgroundLoad::kFramesToLoad
                         ? BackgroundLoad::kHeldProgress
                         : BackgroundLoad::kHeldProgress * static_cast<float>(b->frames_) /
                               static_cast<float>(BackgroundLoad::kFramesToLoad);
      if (ready && b->allow_) {
        b->progress_ = 1.0f;
        b->done_ = true;
        next = buildIndexOf(b->scene_);
        // One scene a frame: loads further down the list are not advanced, and are cancelled
        // below.
        break;
      }
    }
  }
  if (!next) return;
  // Loads still in flight belonged to the scene that is going away.
  for (auto& b : background_)
    if (!b->done_) b->cancelled_ = true;
  // Handles kept by callers stay valid after this, but a cancelled one no longer advances and
  // doesn't become done.
  background_.clear();
  if (auto s = replaceActive(*next); !s) world_.log().error("Scene couldn't be loaded: " + s.error());
}

}  // namespace engine
