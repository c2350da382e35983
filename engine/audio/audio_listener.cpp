/*
 * Forwards the listener's enabled state to the world's AudioOutput, and does nothing when the
 * world has none.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_output.h"
#include "engine/scene/world.h"

namespace engine {

void AudioListener::onEnabled() { listen(true); }
void AudioListener::onDisabled() { listen(false); }
void AudioListener::onDestroyed() { listen(true); }

void AudioListener::listen(bool enabled) {
  if (auto* out = object().world().system<AudioOutput>()) out->setListenerEnabled(enabled);
}

}  // namespace engine
