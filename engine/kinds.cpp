#include "engine/kinds.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/registry.h"
#include "engine/ui/label.h"

namespace engine {

Registry& Registry::global() {
  static Registry registry;
  return registry;
}

void registerEngineKinds(Registry& r) {
  if (r.find("AudioSource")) return;
  r.add<AudioSource>("AudioSource", &AudioSource::describe);
  r.add<Label>("Label", &Label::describe);
}

}  // namespace engine
