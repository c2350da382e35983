// The farm construction of the level driver: the build dialog's button
// charges 500 coins and runs the level's build, whose steps are scheduled by
// name; the objective panel follows 7 seconds after the button.

#include <string_view>

#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "world/level_table.h"
#include "world/main_script.h"
#include "world/real_camera.h"

namespace game {

using engine::Engine;
using engine::GameObject;

namespace {

void setEntry(const std::vector<engine::ObjectRef>& list, int index, bool on) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Engine::current().log().error("MainScript: no farm entry " + std::to_string(index) + "; step skipped.");
    return;
  }
  if (GameObject* o = list[index].get()) o->setActive(on);
}

void starterSignOff(const char* name) {
  GameObject* sign = Engine::current().world().find(name);
  GameObject* child = sign ? sign->child(0) : nullptr;
  if (!child) {
    Engine::current().log().error(std::string("MainScript: no starter sign '") + name + "' with a child; step skipped.");
    return;
  }
  child->setActive(false);
}

// Switches the camera's animator (by kind name: the animator lives in the
// platform's animation module) and its walking follow.
void cameraAnimates(const engine::Ref<engine::Camera>& camera, bool animate) {
  engine::Camera* cam = camera.get();
  if (!cam) {
    Engine::current().log().error("MainScript: 'maincamera' is not set in the scene; step skipped.");
    return;
  }
  for (const auto& c : cam->object().components())
    if (c->kind() && c->kind()->name == "Animator") c->setEnabled(animate);
  if (auto* follow = cam->object().getComponent<RealCamera>()) follow->setEnabled(!animate);
}

}  // namespace

void MainScript::crow(bool on) {
  AudioScript* a = mAudioScript.get();
  if (!a) return;
  if (on) play(a->RoostercrowClickSource);
  else stop(a->RoostercrowClickSource);
}

void MainScript::BildfarmButton() {
  cameraAnimates(maincamera, true);
  setActive(buildfarmbaar, true, "buildfarmbaar");
  const MainLevel* row = mainLevel(StaticVariables::LevelCounter);
  const bool staged = row && row->builds.size() > 1;  // level 4: its pieces take the signs one by one
  if (staged) {
    for (const FarmBuild& b : row->builds)
      if (!b.step) setEntry(constructionprocess, b.piece, true);
    crow(true);
    for (const FarmBuild& b : row->builds)
      if (b.step) schedule(b.step, b.delaySeconds);
  } else {
    crow(true);
    for (const char* sign : kStarterSigns) starterSignOff(sign);
    if (row)
      for (const FarmBuild& b : row->builds) {
        if (b.marker >= 0) setEntry(constructionechievement, b.marker, false);
        schedule(b.step, b.delaySeconds);
      }
  }
  setActive(BuildFarmDialogue, false, "BuildFarmDialogue");
  setActive(Gameplaybuttons, true, "Gameplaybuttons");
  // No balance test: a build with too few coins leaves the total below 0.
  if (Counter* c = _counter.get()) c->CountNegative(500);
  schedule("Invokeobjective", 7.0);
}

// The build step named `step`: its piece comes into view, its starter signs
// go, and every step but the first two of level 4 stops the crow.
void MainScript::buildStep(const char* step) {
  for (const MainLevel& row : mainLevels())
    for (const FarmBuild& b : row.builds) {
      if (!b.step || std::string_view(b.step) != step) continue;
      setEntry(constructionprocess, b.piece, true);
      for (const char* sign : b.signs)
        if (sign) starterSignOff(sign);
      if (std::string_view(step) != "constructions" && std::string_view(step) != "constructions1") crow(false);
    }
}

void MainScript::Invokeobjective() {
  setActive(Objective, true, "Objective");
  cameraAnimates(maincamera, false);
}

}  // namespace game
