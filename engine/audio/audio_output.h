#pragma once
// Where sound sources send their sound. The base plays nothing (headless
// runs and tests) but knows each clip's length from its file under
// <assets>/sounds/<clip>.wav, so a source's playing state is the same with
// or without a sound device. A missing clip writes one error line and then
// plays silently.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/ids.h"
#include "engine/base/result.h"

namespace engine {

class Log;

class AudioOutput {
 public:
  explicit AudioOutput(std::string assetDir) : assetDir_(std::move(assetDir)) {}
  virtual ~AudioOutput() = default;

  // Seconds, or nothing for a missing or unreadable clip.
  std::optional<double> clipLength(const std::string& clip, Log& log);
  // <assets>/sounds/<clip>.wav, or an error for a name that leads elsewhere.
  Result<std::string> clipPath(const std::string& clip) const;

  virtual void play(ComponentId /*source*/, const std::string& /*clip*/, float /*volume*/, bool /*loop*/) {}
  virtual void stop(ComponentId /*source*/) {}
  virtual void setVolume(ComponentId /*source*/, float /*volume*/) {}
  // The listener: when off, nothing is heard.
  virtual void setListenerEnabled(bool enabled) { listener_ = enabled; }
  bool listenerEnabled() const { return listener_; }

 protected:
  std::string assetDir_;

 private:
  std::map<std::string, std::optional<double>> lengths_;
  bool listener_ = true;
};

// Length in seconds of a PCM WAV file, from its header.
std::optional<double> wavLength(const std::string& path);
std::optional<double> wavLengthOf(std::string_view bytes);

}  // namespace engine
