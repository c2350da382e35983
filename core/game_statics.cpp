/*
 * Collects reset functions in one list and runs them on request.
 */
#include "core/game_statics.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
std::vector<void (*)()>& resets() {
  // Created on first use, so a reset can be added even during static initialisation.
  static std::vector<void (*)()> all;
  return all;
}
}  // namespace

void addStaticsReset(void (*reset)()) {
  auto& all = resets();
  // Null is ignored, so resetGameStatics can call each entry unchecked.
  if (reset && std::find(all.begin(), all.end(), reset) == all.end()) all.push_back(reset);
}

void resetGameStatics() {
  for (auto* reset : resets()) reset();
}

}  // namespace game
