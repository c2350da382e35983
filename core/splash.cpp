/*
 * Checks the connection at each physics step, which either shows the dialog or hides it and
 * schedules LoadLevel; the button handlers work independently of that.
 */
#include "core/splash.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

using engine::Engine;

void Splash::describe(engine::KindBuilder<Splash>& k) {
  k.field("nointernetdialogue", &Splash::nointernetdialogue).field("ad", &Splash::ad);
  // physicsStep schedules by this name, so both texts must match.
  k.method("LoadLevel", &Splash::LoadLevel)
      .method("Link", &Splash::Link)
      .method("CloseButton", &Splash::CloseButton)
      .method("QuitButton", &Splash::QuitButton);
}

void Splash::physicsStep() {
  Engine& e = Engine::current();
  engine::GameObject* dialog = nointernetdialogue.get();
  if (e.services().network->reachability() == engine::Reachability::NotReachable) {
    if (dialog) dialog->setActive(true);
    e.log().info("Error. Check internet connection!");
    return;
  }
  if (dialog) dialog->setActive(false);
  // Scheduled again at every step with a connection; the first to run loads
  // the scene and cancels the rest.
  schedule("LoadLevel", 2.0);
}

void Splash::LoadLevel() {
  Engine& e = Engine::current();
  e.scenes().load("StartScene");
  // By now further calls are waiting, one for each connected step since the first; left in place,
  // they would load the scene again.
  cancelScheduled();
  e.log().info("loaded");
}

void Splash::Link() { engine::openLink(object().world(), ""); }

void Splash::CloseButton() {
  if (engine::GameObject* panel = ad.get()) panel->setActive(false);
}

// Only raises a flag, so the handler returns normally.
void Splash::QuitButton() { Engine::current().services().quitRequested = true; }

}  // namespace game
