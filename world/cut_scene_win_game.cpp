/*
 * Holds the result screen in cut-scene state while this component is enabled and undoes it when
 * disabled. The skip path runs from RewardedShow through the ad's completion to CompleteCutScene,
 * which hands over to GameOverScript; the win itself is processed there, not here.
 */
#include "world/cut_scene_win_game.h"

#include "core/ads_manager.h"
#include "core/audio_script.h"
#include "core/scene_steps.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "world/game_over_script.h"

namespace game {

using engine::Engine;

void CutSceneWinGame::describe(engine::KindBuilder<CutSceneWinGame>& k) {
  k.field("SkipButtonCutScene", &CutSceneWinGame::SkipButtonCutScene).field("Controls", &CutSceneWinGame::Controls);
  k.method("RewardedShow", &CutSceneWinGame::RewardedShow).method("CompleteCutScene", &CutSceneWinGame::CompleteCutScene);
}

void CutSceneWinGame::onEnabled() {
  instance = this;
  setActiveOr(Controls, false, "CutSceneWinGame", "Controls");
  setActiveOr(SkipButtonCutScene, true, "CutSceneWinGame", "SkipButtonCutScene");
  if (engine::AudioSource* s = firstMusicTrack("CutSceneWinGame")) s->stop();
}

void CutSceneWinGame::onDisabled() {
  // Leaving the scene disables every component; nothing is left to show.
  if (object().destroyed()) return;
  setActiveOr(Controls, true, "CutSceneWinGame", "Controls");
  setActiveOr(SkipButtonCutScene, false, "CutSceneWinGame", "SkipButtonCutScene");
  if (engine::AudioSource* s = firstMusicTrack("CutSceneWinGame")) s->play();
}

void CutSceneWinGame::RewardedShow() {
  AdsManager* ads = AdsManager::instance.get();
  // Without an ads manager the press does nothing, and the cut-scene runs on until
  // GameOverScript's own timer ends it.
  if (!ads) return;
  // Owned by this component: a completion after the scene has gone is dropped.
  ads->ShowRewarded(engine::Callback(this, [self = engine::Ref<CutSceneWinGame>(this)] {
    // The callback holds a Ref rather than a raw this, so it tests whether the component still
    // exists before calling it.
    if (CutSceneWinGame* me = self.get()) me->CompleteCutScene();
  }));
}

void CutSceneWinGame::CompleteCutScene() {
  // A completion that arrives after the timer has processed the win is harmless: cutSceneComplete
  // returns at once when winProcessed_ is set.
  if (GameOverScript* g = GameOverScript::instance.get()) g->cutSceneComplete();
  else Engine::current().log().error("CutSceneWinGame: no result screen to complete; skip ignored.");
}

}  // namespace game
