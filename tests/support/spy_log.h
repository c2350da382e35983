#pragma once
// What the spy components of a test saw, in order, one "<name>.<hook>" entry
// each. Lifecycle and contact spies write to this one log, so a test sees
// their hooks interleaved as the engine called them.

#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string>& spyLog() {
  static std::vector<std::string> log;
  return log;
}
// The log so far, emptied.
inline std::vector<std::string> takeSpyLog() {
  std::vector<std::string> out;
  out.swap(spyLog());
  return out;
}

}  // namespace testing_support
