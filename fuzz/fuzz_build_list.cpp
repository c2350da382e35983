// A build list from bytes; the scenes it names are opened too.
#include "engine/scene/scene_manager.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string list = fuzzing::writeScratch("scenes/build.json", "");
  // Written once, so that an input naming this file has a real scene to open.
  static const bool scene = (fuzzing::writeScratch("scenes/a.json", R"({"objects": [{"name": "A"}]})"), true);
  (void)scene;
  // The path stays the same from run to run; only the content changes with each input.
  fuzzing::writeScratch("scenes/build.json", fuzzing::asText(data, size));
  auto engine = fuzzing::quietEngine();
  if (engine->scenes().loadBuildList(list).ok())
    for (const auto& entry : engine->scenes().buildList()) (void)engine->scenes().open(entry.name);
  return 0;
}
