#pragma once
// The ears of the scene, usually on its camera: while it is enabled on an
// active object the sound output is heard; disabling it silences everything.
// A listener that goes with its scene hands the output back switched on, so
// the next scene starts with sound unless its own listener is off.

#include "engine/scene/component.h"

namespace engine {

class AudioListener : public Component {
 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  void listen(bool enabled);
};

}  // namespace engine
