// The farm construction of the level driver: the build dialog's button
// charges 500 coins and runs the level's build, whose steps are scheduled by
// name; the objective panel follows 7 seconds after the button.

#include "core/static_variables.h"
#include "engine/engine.h"
#include "world/main_script.h"
#include "world/real_camera.h"

namespace game {

using engine::Engine;
using engine::GameObject;

namespace {

struct Build {
  int level;
  const char* step;
  int piece;
  int marker;  // -1: none
};
constexpr Build kBuilds[] = {{5, "Constructions3", 0, 0},   {6, "Constructions4", 1, 1},  {7, "Constructions5", 9, -1},
                             {8, "Constructions6", 2, 2},   {9, "Constructions7", 10, -1}, {10, "Constructions8", 3, 3},
                             {11, "Constructions9", 11, -1}, {12, "Constructions10", 4, 4}, {14, "Constructions11", 5, 5},
                             {16, "Constructions12", 6, 6}, {17, "Constructions13", 7, 7}};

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
  int32_t L = StaticVariables::LevelCounter;
  if (L == 4) {
    setEntry(constructionprocess, 8, true);
    crow(true);
    schedule("constructions", 1.5);
    schedule("constructions1", 3.0);
    schedule("Constructions2", 5.0);
  } else {
    crow(true);
    for (const char* sign : {"strtcon", "strt2con", "strt3con", "strt4con"}) starterSignOff(sign);
    for (const Build& b : kBuilds)
      if (b.level == L) {
        if (b.marker >= 0) setEntry(constructionechievement, b.marker, false);
        schedule(b.step, 3.0);
      }
  }
  setActive(BuildFarmDialogue, false, "BuildFarmDialogue");
  setActive(Gameplaybuttons, true, "Gameplaybuttons");
  // No balance test: a build with too few coins leaves the total below 0.
  if (Counter* c = _counter.get()) c->CountNegative(500);
  schedule("Invokeobjective", 7.0);
}

void MainScript::constructions() {
  setEntry(constructionprocess, 12, true);
  starterSignOff("strtcon");
}

void MainScript::constructions1() {
  setEntry(constructionprocess, 13, true);
  starterSignOff("strt2con");
}

void MainScript::Constructions2() {
  setEntry(constructionprocess, 14, true);
  starterSignOff("strt3con");
  starterSignOff("strt4con");
  crow(false);
}

void MainScript::buildStep(int level) {
  for (const Build& b : kBuilds)
    if (b.level == level) setEntry(constructionprocess, b.piece, true);
  crow(false);
}

void MainScript::Constructions3() { buildStep(5); }
void MainScript::Constructions4() { buildStep(6); }
void MainScript::Constructions5() { buildStep(7); }
void MainScript::Constructions6() { buildStep(8); }
void MainScript::Constructions7() { buildStep(9); }
void MainScript::Constructions8() { buildStep(10); }
void MainScript::Constructions9() { buildStep(11); }
void MainScript::Constructions10() { buildStep(12); }
void MainScript::Constructions11() { buildStep(14); }
void MainScript::Constructions12() { buildStep(16); }
void MainScript::Constructions13() { buildStep(17); }

void MainScript::Invokeobjective() {
  setActive(Objective, true, "Objective");
  cameraAnimates(maincamera, false);
}

}  // namespace game
