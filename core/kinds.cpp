#include "core/kinds.h"

#include "core/audio_script.h"
#include "core/counter.h"
#include "engine/scene/registry.h"

namespace game {

void registerCoreKinds(engine::Registry& r) {
  if (r.find("Counter")) return;
  r.add<Counter>("Counter", &Counter::describe);
  r.add<AudioScript>("AudioScript", &AudioScript::describe);
}

}  // namespace game
