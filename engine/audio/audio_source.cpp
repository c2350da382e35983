/*
 * Tracks whether a source is playing from the world's clock, and passes play, stop and volume on
 * to the AudioOutput. No callback reports the end of a clip: play stores the end time and
 * isPlaying compares it with the current one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_output.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {

void AudioSource::describe(KindBuilder<AudioSource>& k) {
  k.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("playOnWake", &AudioSource::playOnWake)
      .field("volume", &AudioSource::volume);
}

void AudioSource::play() {
  World& w = object().world();
  AudioOutput& out = w.use<AudioOutput>();
  ++plays_;
  // Cleared before the early returns, so an empty or missing clip does not read as playing.
  playing_ = false;
  if (clip.empty()) return;
  auto len = out.clipLength(clip, w.log());
  if (!len) return;
  playing_ = true;
  playingLoop_ = loop;
  endsAt_ = w.clock().unscaledUnits() + Clock::toUnits(*len);
  out.play(id(), clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::stop() {
  // playing_ stays set after a clip runs out, so a later stop still reaches the output once.
  if (!playing_) return;
  playing_ = false;
  if (auto* out = object().world().system<AudioOutput>()) out->stop(id());
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (playingLoop_ || loop) return true;
  return object().world().clock().unscaledUnits() < endsAt_;
}

void AudioSource::setVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  if (playing_) object().world().use<AudioOutput>().setVolume(id(), volume);
}

void AudioSource::onEnabled() {
  if (playOnWake && !clip.empty()) play();
}
void AudioSource::onDisabled() { stop(); }
void AudioSource::onDestroyed() { stop(); }

}  // namespace engine
