#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void AudioSource::describe(KindBuilder<AudioSource>& k) {
  k.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("playOnWake", &AudioSource::playOnWake)
      .field("volume", &AudioSource::volume);
}

void AudioSource::play() {
  Engine& e = Engine::current();
  ++plays_;
  playing_ = false;
  if (clip.empty()) return;
  auto len = e.audio().clipLength(clip, e.log());
  if (!len) return;
  playing_ = true;
  playingLoop_ = loop;
  endsAt_ = e.clock().unscaledUnits() + Clock::toUnits(*len);
  e.audio().play(id(), clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  Engine::current().audio().stop(id());
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (playingLoop_ || loop) return true;
  return Engine::current().clock().unscaledUnits() < endsAt_;
}

void AudioSource::setVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  if (playing_) Engine::current().audio().setVolume(id(), volume);
}

void AudioSource::onEnabled() {
  if (playOnWake && !clip.empty()) play();
}
void AudioSource::onDisabled() { stop(); }
void AudioSource::onDestroyed() { stop(); }

}  // namespace engine
