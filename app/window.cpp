#include "app/window.h"

#include <iostream>

namespace app {

int runWindow(engine::Engine&, const Options&) {
  std::cerr << "rooster: this build has no window front-end yet; run with --headless\n";
  return 1;
}

void prepareHeadless(engine::Engine&) {}

ScriptRunner::Screenshot screenshotter(engine::Engine&) { return {}; }

engine::Status tapObject(engine::Engine& engine, const std::string& name) {
  engine::GameObject* o = engine.world().find(name);
  if (!o) return engine::Error{"tap: no active object named \"" + name + "\""};
  engine.input().queueTap(o->id());
  return engine::success();
}

engine::Status setNextAdOutcome(engine::Engine&, const std::string& outcome) {
  if (outcome != "complete" && outcome != "skip" && outcome != "fail")
    return engine::Error{"ad needs complete, skip or fail"};
  return engine::success();
}

}  // namespace app
