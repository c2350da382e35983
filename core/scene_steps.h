#pragma once
// Steps that components take on objects their scene gives them. A reference
// the scene left unset, or whose object is gone, writes an error line naming
// the component and the field, and the step is skipped.

#include <string>

#include "core/audio_script.h"
#include "engine/engine.h"
#include "engine/scene/ref.h"

namespace game {

inline bool setActiveOr(const engine::ObjectRef& ref, bool on, const char* owner, const char* field) {
  if (engine::GameObject* o = ref.get()) {
    o->setActive(on);
    return true;
  }
  engine::Engine::current().log().error(std::string(owner) + ": '" + field + "' is not set in the scene; step skipped.");
  return false;
}

// The sound player on the scene's "Main Camera", or null.
inline AudioScript* mainCameraAudio() {
  engine::GameObject* cam = engine::Engine::current().world().find("Main Camera");
  return cam ? cam->getComponent<AudioScript>() : nullptr;
}

// The first music track of the scene's sound player, or null with an error line.
inline engine::AudioSource* firstMusicTrack(const char* owner) {
  AudioScript* a = AudioScript::instance.get();
  engine::AudioSource* s = a ? a->bgMusicAudioSource.get() : nullptr;
  if (!s) engine::Engine::current().log().error(std::string(owner) + ": no sound player with music; music left as it is.");
  return s;
}

}  // namespace game
