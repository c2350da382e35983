#include "world/cut_scene_hide.h"

#include "core/audio_script.h"
#include "engine/engine.h"

namespace game {

using engine::Engine;

namespace {

void setActive(const engine::ObjectRef& ref, bool on, const char* field) {
  if (engine::GameObject* o = ref.get()) o->setActive(on);
  else Engine::current().log().error(std::string("CutSceneHide: '") + field + "' is not set in the scene; step skipped.");
}

engine::AudioSource* music() {
  AudioScript* a = AudioScript::instance.get();
  engine::AudioSource* s = a ? a->bgMusicAudioSource.get() : nullptr;
  if (!s) Engine::current().log().error("CutSceneHide: no sound player with music; music left as it is.");
  return s;
}

}  // namespace

void CutSceneHide::describe(engine::KindBuilder<CutSceneHide>& k) {
  k.field("SkipButtonCutScene", &CutSceneHide::SkipButtonCutScene).field("gameControlls", &CutSceneHide::gameControlls);
  k.method("HideCutScene", &CutSceneHide::HideCutScene);
}

void CutSceneHide::onEnabled() {
  if (engine::AudioSource* s = music()) s->stop();
  setActive(SkipButtonCutScene, true, "SkipButtonCutScene");
  // Never cancelled: a skip switches the object off, and this still runs
  // (it survives the switch-off) to hide the skip button.
  schedule("HideCutScene", kLengthSeconds);
}

void CutSceneHide::onDisabled() {
  if (object().destroyed()) return;  // the scene is going
  if (engine::AudioSource* s = music()) s->play();
}

void CutSceneHide::HideCutScene() {
  setActive(gameControlls, true, "gameControlls");
  object().setActive(false);
  setActive(SkipButtonCutScene, false, "SkipButtonCutScene");
}

}  // namespace game
