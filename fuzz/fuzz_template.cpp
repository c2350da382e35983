// A template from bytes, used twice by a scene and stepped.
#include "engine/scene/scene_manager.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::writeScratch("scenes/templates/fuzz.json", fuzzing::asText(data, size));
  auto engine = fuzzing::quietEngine();
  // One use is plain and one overrides name and position, so both ways of building from a template
  // run. The scratch folder is the base for the relative template path.
  engine->scenes().setBuildList(
      {engine::SceneEntry{"Fuzz", "", R"({"objects": [{"template": "templates/fuzz.json"},
        {"template": "templates/fuzz.json", "name": "Again", "position": [1, 0, 0]}]})"}},
      (fuzzing::scratch() / "scenes").string());
  if (engine->scenes().open("Fuzz").ok())
    for (int i = 0; i < 3; ++i) engine->tick();
  return 0;
}
