// An animator file from bytes, read and then driven on an object.
#include "engine/animation/animator_controller.h"
#include "engine/scene/scene_manager.h"
#include "fuzz/fuzz_support.h"

// The file is written under the animator folder of a scratch asset tree, and that tree is the
// engine's asset folder, so the scene's controller name "fuzz" leads to these bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file = fuzzing::writeScratch("assets/animators/fuzz.json", fuzzing::asText(data, size));
  // A refused file ends the run here, before an engine is built.
  if (!engine::loadAnimatorController(file).ok()) return 0;
  auto engine = fuzzing::quietEngine((fuzzing::scratch() / "assets").string());
  engine->scenes().setBuildList({engine::SceneEntry{"Fuzz", "", R"({"objects": [{"name": "Hen",
      "components": [{"kind": "Animator", "controller": "fuzz"}], "children": [{"name": "Head"}]}]})"}},
                                ".");
  if (engine->scenes().open("Fuzz").ok())
    for (int i = 0; i < 30; ++i) engine->tick();
  return 0;
}
