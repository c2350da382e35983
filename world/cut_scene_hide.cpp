#include "world/cut_scene_hide.h"

#include "core/audio_script.h"
#include "core/scene_steps.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

using engine::Engine;

void CutSceneHide::describe(engine::KindBuilder<CutSceneHide>& k) {
  k.field("SkipButtonCutScene", &CutSceneHide::SkipButtonCutScene).field("gameControlls", &CutSceneHide::gameControlls);
  k.method("HideCutScene", &CutSceneHide::HideCutScene);
}

void CutSceneHide::onEnabled() {
  if (engine::AudioSource* s = firstMusicTrack("CutSceneHide")) s->stop();
  setActiveOr(SkipButtonCutScene, true, "CutSceneHide", "SkipButtonCutScene");
  // Never cancelled: a skip switches the object off, and this still runs
  // (it survives the switch-off) to hide the skip button.
  schedule("HideCutScene", kLengthSeconds);
}

void CutSceneHide::onDisabled() {
  if (object().destroyed()) return;  // the scene is going
  if (engine::AudioSource* s = firstMusicTrack("CutSceneHide")) s->play();
}

void CutSceneHide::HideCutScene() {
  setActiveOr(gameControlls, true, "CutSceneHide", "gameControlls");
  object().setActive(false);
  setActiveOr(SkipButtonCutScene, false, "CutSceneHide", "SkipButtonCutScene");
}

}  // namespace game
