/*
 * Shows the chosen vehicle's model, opens the levels reached so far and types a mission text into
 * a label. LevelNumber() records the pick in StaticVariables, restarts the typing and schedules
 * NextScene(), which loads the game scene. Both start() and typeMission() hand the text over
 * through message: the label is read, then emptied, and TypeText() fills it again.
 */
#include "menus/level_selection.h"

#include "core/scene_steps.h"
#include "core/static_variables.h"
#include "core/typing.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "menus/menu_steps.h"
#include "world/find_steps.h"

namespace game {

using engine::Engine;

void LevelSelection::describe(engine::KindBuilder<LevelSelection>& k) {
  k.field("Levels", &LevelSelection::Levels)
      .field("players", &LevelSelection::players)
      .field("PreviousSeneName", &LevelSelection::PreviousSeneName)
      .field("LoadingImg", &LevelSelection::LoadingImg)
      .field("textt", &LevelSelection::textt)
      .field("letterpause", &LevelSelection::letterpause)
      .field("audioo", &LevelSelection::audioo);
  k.method("LevelNumber", &LevelSelection::LevelNumber)
      .method("SetLocks", &LevelSelection::SetLocks)
      .method("NextScene", &LevelSelection::NextScene)
      .method("BackButton", &LevelSelection::BackButton);
}

const std::vector<std::string>& LevelSelection::missionTexts() {
  static const std::vector<std::string> texts{
      "Go and fight with the street thugs and save your partner",
      "Keep going to save your other partners",
      "Follow the minimap and beware of the street thugs",
      "Follow the minimap and beware of thestreet thugs and destroy the fence",
      "Finally you are close to the finish point"};
  return texts;
}

std::vector<std::string> LevelSelection::characters(std::string_view text) { return utf8Characters(text); }

void LevelSelection::start() {
  auto& e = Engine::current();
  int32_t bus = StaticVariables::selectedBus;
  // selectedBus is a static set outside this component, so it is checked against this scene's list
  // before indexing.
  if (bus < 0 || static_cast<size_t>(bus) >= players.size())
    e.log().error("LevelSelection: 'players' has no entry " + std::to_string(bus) + "; no model shown.");
  else if (engine::GameObject* p = players[bus].get())
    p->setActive(true);
  e.clock().setTimeScale(1.0f);
  // Must come before SetLocks(), which reads the key: 0 would leave even the first level locked.
  if (e.prefs().getInt("UnlockedLevels") == 0) e.prefs().setInt("UnlockedLevels", 1);
  SetLocks();
  engine::GameObject* camera = findOrReport("LevelSelection", "Main Camera");
  mAudioscript = camera ? camera->getComponent<AudioScript>() : nullptr;
  if (AudioScript* a = mAudioscript.get()) a->playMusic(-1);
  engine::Label* label = textt.get();
  if (!label) {
    e.log().error("LevelSelection: 'textt' is not set in the scene; no mission text.");
    return;
  }
  int32_t level = StaticVariables::LevelCounter;
  // Any other level keeps the text the scene gave the label, and that text is typed instead.
  if (level >= 1 && level <= 5) label->text = missionTexts()[level - 1];
  // Taken before the label is cleared, or there would be nothing left to type.
  message = label->text;
  label->text.clear();
  startRoutine(TypeText());
}

void LevelSelection::SetLocks() {
  auto& prefs = Engine::current().prefs();
  // Compared as signed numbers, so a negative stored count opens nothing. With 3 unlocked and 5
  // levels, the locks of entries 0 to 2 are hidden; the list size caps larger counts.
  for (size_t i = 0; static_cast<int64_t>(i) < prefs.getInt("UnlockedLevels") && i < Levels.size(); ++i)
    if (engine::GameObject* level = Levels[i].get()) setChild(level, 0, false);
  // A second pass over all levels, after the locks are settled, because each button follows its
  // lock's state. A level without children counts as unlocked.
  for (const engine::ObjectRef& ref : Levels) {
    engine::GameObject* level = ref.get();
    if (!level) continue;
    engine::GameObject* lock = level->childCount() > 0 ? level->child(0) : nullptr;
    if (auto* b = level->getComponent<engine::Button>()) b->setEnabled(!(lock && lock->activeInHierarchy()));
  }
}

void LevelSelection::typeMission(const std::string& text) {
  if (engine::Label* label = textt.get()) {
    label->text = text;
    message = label->text;
    label->text.clear();
  }
  // The old typing is stopped first; two routines would otherwise write into the same label at
  // once.
  stopRoutines();
  startRoutine(TypeText());
}

void LevelSelection::LevelNumber(int32_t levelnumber) {
  StaticVariables::LevelCounter = levelnumber;
  // The counter is stored for any number, but only 1 to 3 go on to type a text and load the game.
  if (levelnumber < 1 || levelnumber > 3) return;
  if (levelnumber <= 2) Engine::current().log().info(std::to_string(levelnumber));
  typeMission(missionTexts()[levelnumber - 1]);
  schedule("NextScene", kNextSceneDelay);
}

engine::Routine LevelSelection::TypeText() { return typeText(textt, audioo, message, letterpause); }

void LevelSelection::NextScene() {
  Engine::current().log().info("nextscenme");
  Engine::current().scenes().load("Gameplay");
  setActiveOr(LoadingImg, true, "LevelSelection", "LoadingImg");
}

// The argument is ignored; the scene to return to comes from the PreviousSeneName field.
void LevelSelection::BackButton(const std::string&) {
  click(mAudioscript);
  if (!loadableScene(PreviousSeneName, "LevelSelection", "PreviousSeneName")) return;
  Engine::current().scenes().load(PreviousSeneName);
}

}  // namespace game
