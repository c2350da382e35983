// A scene file from bytes, loaded with the game's templates and stepped.
#include "engine/scene/scene_manager.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto engine = fuzzing::quietEngine();
  engine->scenes().setBuildList({engine::SceneEntry{"Fuzz", "", std::string(fuzzing::asText(data, size))}},
                                ROOSTER_SOURCE_DIR "/scenes");
  if (engine->scenes().open("Fuzz").ok())
    for (int i = 0; i < 5; ++i) engine->tick();
  return 0;
}
