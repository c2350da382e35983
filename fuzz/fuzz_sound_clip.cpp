// A sound clip from bytes: the length read from its header.
#include "engine/audio/audio_output.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto seconds = engine::wavLengthOf(fuzzing::asText(data, size));
  if (seconds && !(*seconds >= 0.0)) std::abort();
  return 0;
}
