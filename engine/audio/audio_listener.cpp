#include "engine/audio/audio_listener.h"

#include "engine/engine.h"

namespace engine {

void AudioListener::onEnabled() { Engine::current().audio().setListenerEnabled(true); }
void AudioListener::onDisabled() { Engine::current().audio().setListenerEnabled(false); }
void AudioListener::onDestroyed() { Engine::current().audio().setListenerEnabled(true); }

}  // namespace engine
