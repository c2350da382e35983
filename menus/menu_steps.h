#pragma once
// Steps the menu components share.

#include <cstdint>
#include <string>

#include "core/audio_script.h"
#include "engine/engine.h"

namespace game {

// The saved level of a mode, created as 1 when it reads 0: the key is read,
// 1 stored when it reads 0, and the key read again. `created` tells whether
// it stored the 1.
inline int32_t levelCreatedAsOne(const char* key, bool* created = nullptr) {
  auto& prefs = engine::Engine::current().prefs();
  bool make = prefs.getInt(key) == 0;
  if (make) prefs.setInt(key, 1);
  if (created) *created = make;
  return prefs.getInt(key);
}

// Whether a scene name that comes from scene data can be loaded; when it
// cannot, an error line names the owner and the field, and the caller stays.
inline bool loadableScene(const std::string& name, const char* owner, const char* field) {
  auto& e = engine::Engine::current();
  if (!name.empty() && e.scenes().buildIndexOf(name) >= 0) return true;
  e.log().error(std::string(owner) + ": '" + field + "' names the scene \"" + name +
                "\", which is not in the build list; staying in this scene.");
  return false;
}

inline void click(const engine::Ref<AudioScript>& audio) {
  if (AudioScript* a = audio.get()) a->playButtonClickSound();
}

}  // namespace game
