#pragma once
// The scene's sound player on "Main Camera": six sound sources made when it
// wakes, and small operations to start and stop them.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class AudioScript : public engine::Component {
 public:
  static void describe(engine::KindBuilder<AudioScript>& k);

  // The sound player that started most recently; it may belong to a scene
  // that has gone, and then reads as null.
  static inline engine::Ref<AudioScript> instance;

  // Clip names, set in the scene.
  std::string bgMusic, buttonClick, horn, Roostercrow, RoosterCrow1, bgMusic1;

  engine::Ref<engine::AudioSource> bgMusicAudioSource;
  engine::Ref<engine::AudioSource> bgMusicAudioSource1;
  engine::Ref<engine::AudioSource> buttonClickSource;
  engine::Ref<engine::AudioSource> HornClickSource;
  engine::Ref<engine::AudioSource> RoostercrowClickSource;
  engine::Ref<engine::AudioSource> RoosterCrowClcikSource;

  void playMusic(int32_t animation);
  void playMusic1(int32_t animation);
  void playButtonClickSound();
  void playHornClickSound();
  void pStopHornClickSound();
  void RoosterCrowOnWin();
  void RoosterCrowOffWin();
  void RoosterCrowOnWin1();
  void CharacterSelection();

 protected:
  void wake() override;
  void start() override;

 private:
  engine::AudioSource* getAudioSource(const std::string& clip, bool loop, bool playOnWake, float volume);
};

// Plays a source if it is still there.
inline void play(const engine::Ref<engine::AudioSource>& source) {
  if (auto* s = source.get()) s->play();
}
inline void stop(const engine::Ref<engine::AudioSource>& source) {
  if (auto* s = source.get()) s->stop();
}

}  // namespace game
