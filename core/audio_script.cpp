/*
 * Builds one audio source per clip when the component wakes and keeps references to them, so the
 * play and stop methods only look up a source and act on it. A source that has gone is skipped.
 * The music and button methods also need soundsEnabled to be true.
 */
#include "core/audio_script.h"

#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

void AudioScript::describe(engine::KindBuilder<AudioScript>& k) {
  k.field("bgMusic", &AudioScript::bgMusic)
      .field("buttonClick", &AudioScript::buttonClick)
      .field("horn", &AudioScript::horn)
      .field("Roostercrow", &AudioScript::Roostercrow)
      .field("RoosterCrow1", &AudioScript::RoosterCrow1)
      .field("bgMusic1", &AudioScript::bgMusic1);
  k.method("playMusic", &AudioScript::playMusic)
      .method("playMusic1", &AudioScript::playMusic1)
      .method("playButtonClickSound", &AudioScript::playButtonClickSound)
      .method("playHornClickSound", &AudioScript::playHornClickSound)
      .method("pStopHornClickSound", &AudioScript::pStopHornClickSound)
      .method("RoosterCrowOnWin", &AudioScript::RoosterCrowOnWin)
      .method("RoosterCrowOffWin", &AudioScript::RoosterCrowOffWin)
      .method("RoosterCrowOnWin1", &AudioScript::RoosterCrowOnWin1)
      .method("CharacterSelection", &AudioScript::CharacterSelection);
}

engine::AudioSource* AudioScript::getAudioSource(const std::string& clip, bool loop, bool playOnWake, float volume) {
  // Added first, then configured, so nothing plays as it is created.
  engine::AudioSource* s = object().addComponent<engine::AudioSource>();
  s->clip = clip;
  s->loop = loop;
  s->playOnWake = playOnWake;
  s->volume = volume;
  return s;
}

// Clip names are read here, so they must be set before the object wakes. The two music sources
// loop and are marked to play on wake; the other four wait for a play call.
void AudioScript::wake() {
  bgMusicAudioSource = getAudioSource(bgMusic, true, true, 0.8f);
  bgMusicAudioSource1 = getAudioSource(bgMusic1, true, true, 0.7f);
  buttonClickSource = getAudioSource(buttonClick, false, false, 1.0f);
  HornClickSource = getAudioSource(horn, false, false, 1.0f);
  RoostercrowClickSource = getAudioSource(Roostercrow, true, false, 1.0f);
  RoosterCrowClcikSource = getAudioSource(RoosterCrow1, false, false, 1.0f);
}

// The latest start wins: a new sound player replaces the reference to an earlier one.
void AudioScript::start() { instance = this; }

// Only -1 starts the music; playMusic(0), for example, does nothing.
void AudioScript::playMusic(int32_t animation) {
  if (StaticVariables::soundsEnabled && animation == -1) play(bgMusicAudioSource);
}

void AudioScript::playMusic1(int32_t animation) {
  if (StaticVariables::soundsEnabled && animation == -1) play(bgMusicAudioSource1);
}

void AudioScript::playButtonClickSound() {
  if (StaticVariables::soundsEnabled) play(buttonClickSource);
}

void AudioScript::playHornClickSound() {
  if (auto* s = HornClickSource.get()) {
    s->play();
    // The source was created without looping, so this makes the horn sound on until
    // pStopHornClickSound stops it.
    s->loop = true;
  }
}

void AudioScript::pStopHornClickSound() { stop(HornClickSource); }
// This source loops, so the crow lasts until RoosterCrowOffWin; the one behind RoosterCrowOnWin1
// plays once and ends by itself.
void AudioScript::RoosterCrowOnWin() { play(RoostercrowClickSource); }
void AudioScript::RoosterCrowOffWin() { stop(RoostercrowClickSource); }
void AudioScript::RoosterCrowOnWin1() { play(RoosterCrowClcikSource); }

void AudioScript::CharacterSelection() {
  // The returned load is not kept, so nothing here holds back its activation.
  engine::Engine::current().scenes().loadInBackground("CharacterSelection");
}

}  // namespace game
