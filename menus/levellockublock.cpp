/*
 * Keeps the level buttons in step with "levelsUnlocked". start() closes every button and
 * frameStep() opens those the stored count covers, so LevelUnlocked() need only raise the count
 * for the next frame to show it.
 */
#include "menus/levellockublock.h"

#include <algorithm>

#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "world/find_steps.h"

namespace game {

using engine::Engine;

void levellockublock::describe(engine::KindBuilder<levellockublock>& k) {
  k.field("buttons", &levellockublock::buttons);
  k.method("LevelUnlocked", &levellockublock::LevelUnlocked).method("levelUnlockWithAd", &levellockublock::levelUnlockWithAd);
}

void levellockublock::start() {
  instance = this;
  auto& e = Engine::current();
  setEnabledOn<engine::Image>(findOrReport("levellockublock", "WatchAdUnlockAllLevel"), false);
  // Tests for the key, not its value, so a stored 0 stays 0.
  if (!e.prefs().hasKey("levelsUnlocked")) e.prefs().setInt("levelsUnlocked", 1);
  unlockedlevelnumbers = e.prefs().getInt("levelsUnlocked");
  for (const auto& ref : buttons) {
    if (engine::Button* b = ref.get()) b->interactable = false;
    StaticVariables::isgameplay2 = true;
    e.log().info("true");
  }
}

void levellockublock::frameStep() {
  unlockedlevelnumbers = Engine::current().prefs().getInt("levelsUnlocked");
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size and
  // open every button.
  size_t open = static_cast<size_t>(std::max(unlockedlevelnumbers, 0));
  for (size_t i = 0; i < open && i < buttons.size(); ++i)
    if (engine::Button* b = buttons[i].get()) b->interactable = true;
}

void levellockublock::LevelUnlocked() {
  auto& prefs = Engine::current().prefs();
  Engine::current().log().info("gamePaly2levelunlock");
  int32_t unlocked = prefs.getInt("levelsUnlocked");
  // With 11 as the last level, 10 rises to 11 and 11 stays. "UnlockedLevels2" moves only together
  // with this count.
  if (unlocked <= kLastLevel - 1) {
    prefs.setInt("levelsUnlocked", unlocked + 1);
    prefs.setInt("UnlockedLevels2", prefs.getInt("UnlockedLevels2") + 1);
  }
  StaticVariables::isGameplay2levelUnlock = false;
}

// Raises a flag and unlocks nothing itself; LevelUnlocked() does the unlocking and lowers the
// flag.
void levellockublock::levelUnlockWithAd() { StaticVariables::isGameplay2levelUnlock = true; }

}  // namespace game
