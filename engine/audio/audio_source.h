#pragma once
// A sound source on a scene object. Play starts the clip from its beginning,
// also when it is already playing. A source with no clip, or a missing one,
// plays silently: its play count still rises but it never reads as playing.
// Playing follows real time (the time scale does not pause sound).

#include <string>

#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static void describe(KindBuilder<AudioSource>& k);

  std::string clip;  // a clip name under assets/sounds, or empty
  bool loop = false;
  bool playOnWake = true;
  float volume = 1.0f;

  void play();
  void stop();
  bool isPlaying() const;
  int playCount() const { return plays_; }
  void setVolume(float v);

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  bool playing_ = false;
  bool playingLoop_ = false;
  int64_t endsAt_ = 0;  // real time units
  int plays_ = 0;
};

}  // namespace engine
