#include "core/filling_baar.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

void FillingBaar::describe(engine::KindBuilder<FillingBaar>& k) { k.field("LoadingBar", &FillingBaar::LoadingBar); }

const char* FillingBaar::targetFor(int buildIndex) {
  switch (buildIndex) {
    case 0: return "MainMenu";
    case 1: return "CharacterSelection";
    case 2: return "LevelSelection";
    case 3: return "Gameplay";
    default: return nullptr;
  }
}

void FillingBaar::start() { startRoutine(begin()); }

engine::Routine FillingBaar::begin() {
  co_await engine::waitSeconds(0.1);
  auto& scenes = engine::Engine::current().scenes();
  const char* target = targetFor(scenes.activeIndex());
  if (!target) co_return;
  async = scenes.loadInBackground(target);
  if (async) async->setAllowActivation(false);
}

void FillingBaar::frameStep() {
  engine::Image* bar = LoadingBar.get();
  if (async && bar) bar->setFillAmount(async->progress());
  // Exact comparison on purpose: a held load reports exactly kHeldProgress,
  // and the fill amount keeps that value unchanged. Only a load we started
  // may be let in.
  if (async && bar && bar->fillAmount() == engine::BackgroundLoad::kHeldProgress) async->setAllowActivation(true);
}

}  // namespace game
