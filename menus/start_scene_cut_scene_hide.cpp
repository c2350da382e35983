/*
 * Swaps the controls for the skip button when its object is switched on and schedules
 * HideCutScene, which swaps them back and switches the object off. The timed end and an early one
 * share that method, so both leave the screen in the same state.
 */
#include "menus/start_scene_cut_scene_hide.h"

#include "core/ads_manager.h"
#include "core/scene_steps.h"
#include "engine/scene/registry.h"

namespace game {

void StartSceneCutSceneHide::describe(engine::KindBuilder<StartSceneCutSceneHide>& k) {
  k.field("SkipButtonCutScene", &StartSceneCutSceneHide::SkipButtonCutScene)
      .field("Controls", &StartSceneCutSceneHide::Controls);
  k.method("HideCutScene", &StartSceneCutSceneHide::HideCutScene)
      .method("IntersitialadsShow", &StartSceneCutSceneHide::IntersitialadsShow);
}

void StartSceneCutSceneHide::onEnabled() {
  setActiveOr(Controls, false, "StartSceneCutSceneHide", "Controls");
  setActiveOr(SkipButtonCutScene, true, "StartSceneCutSceneHide", "SkipButtonCutScene");
  schedule("HideCutScene", kLength);
}

void StartSceneCutSceneHide::HideCutScene() {
  setActiveOr(Controls, true, "StartSceneCutSceneHide", "Controls");
  object().setActive(false);
  setActiveOr(SkipButtonCutScene, false, "StartSceneCutSceneHide", "SkipButtonCutScene");
}

void StartSceneCutSceneHide::IntersitialadsShow() {
  // Without an ads manager the press does nothing.
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewarded(engine::Callback(this, [] {}));
}

}  // namespace game
