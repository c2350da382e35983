// A runner script from bytes, played on the game's own scenes. Waits are
// kept short so that one input stays a fraction of a second.
#include <sstream>

#include "app/game.h"
#include "app/script.h"
#include "app/window.h"
#include "fuzz/fuzz_support.h"

namespace {

// Lines that would run the game for long are left out.
std::string shortened(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string out, line;
  for (int n = 0; n < 64 && std::getline(in, line); ++n) {
    std::istringstream words(line);
    std::string command, amount;
    words >> command >> amount;
    if (command == "wait" && !(std::strtod(amount.c_str(), nullptr) <= 2.0)) continue;
    if (command == "frames" && !(std::strtod(amount.c_str(), nullptr) <= 120.0)) continue;
    out += line + "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (app::registerGameKinds(), true);
  (void)registered;
  auto engine = fuzzing::quietEngine();
  app::prepareHeadless(*engine);
  app::Options options;
  options.headless = true;
  options.script = "fuzz";
  options.dataDir = ROOSTER_SOURCE_DIR;
  if (!app::startGame(*engine, options).ok()) std::abort();  // the game's own data must load
  app::ScriptRunner runner(*engine);
  std::istringstream script(shortened(fuzzing::asText(data, size)));
  (void)runner.run(script, "fuzz");
  return 0;
}
