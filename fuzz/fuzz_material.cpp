// A material file from bytes.
#include "engine/view/mesh_renderer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two asset folders taken in turn, so that the material cache starts afresh.
  static int turn = 0;
  std::string folder = "assets" + std::to_string(turn ^= 1);
  fuzzing::writeScratch(folder + "/materials/fuzz.json", fuzzing::asText(data, size));
  auto engine = fuzzing::quietEngine((fuzzing::scratch() / folder).string());
  const engine::Material& m = engine::loadMaterial(engine->world(), "fuzz");
  (void)m.color;
  return 0;
}
