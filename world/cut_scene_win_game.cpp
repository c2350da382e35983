#include "world/cut_scene_win_game.h"

#include "core/ads_manager.h"
#include "core/audio_script.h"
#include "engine/engine.h"
#include "world/game_over_script.h"

namespace game {

using engine::Engine;

namespace {

void setActive(const engine::ObjectRef& ref, bool on, const char* field) {
  if (engine::GameObject* o = ref.get()) o->setActive(on);
  else Engine::current().log().error(std::string("CutSceneWinGame: '") + field + "' is not set in the scene; step skipped.");
}

// The first music track of the scene's sound player, or null with an error line.
engine::AudioSource* music() {
  AudioScript* a = AudioScript::instance.get();
  engine::AudioSource* s = a ? a->bgMusicAudioSource.get() : nullptr;
  if (!s) Engine::current().log().error("CutSceneWinGame: no sound player with music; music left as it is.");
  return s;
}

}  // namespace

void CutSceneWinGame::describe(engine::KindBuilder<CutSceneWinGame>& k) {
  k.field("SkipButtonCutScene", &CutSceneWinGame::SkipButtonCutScene).field("Controls", &CutSceneWinGame::Controls);
  k.method("RewardedShow", &CutSceneWinGame::RewardedShow).method("CompleteCutScene", &CutSceneWinGame::CompleteCutScene);
}

void CutSceneWinGame::onEnabled() {
  instance = this;
  setActive(Controls, false, "Controls");
  setActive(SkipButtonCutScene, true, "SkipButtonCutScene");
  if (engine::AudioSource* s = music()) s->stop();
}

void CutSceneWinGame::onDisabled() {
  // Leaving the scene disables every component; nothing is left to show.
  if (object().destroyed()) return;
  setActive(Controls, true, "Controls");
  setActive(SkipButtonCutScene, false, "SkipButtonCutScene");
  if (engine::AudioSource* s = music()) s->play();
}

void CutSceneWinGame::RewardedShow() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  // Owned by this component: a completion after the scene has gone is dropped.
  ads->ShowRewarded(engine::Callback(this, [self = engine::Ref<CutSceneWinGame>(this)] {
    if (CutSceneWinGame* me = self.get()) me->CompleteCutScene();
  }));
}

void CutSceneWinGame::CompleteCutScene() {
  if (GameOverScript* g = GameOverScript::instance.get()) g->cutSceneComplete();
  else Engine::current().log().error("CutSceneWinGame: no result screen to complete; skip ignored.");
}

}  // namespace game
