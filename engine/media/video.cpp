#include "engine/media/video.h"

#include "engine/media/video_module.h"

namespace engine {

Result<VideoClip> decodeVideo(const std::string& bytes, const VideoLimits& limits, const CancelToken& cancel) {
  // Tried once a run: a module that is missing stays missing.
  static const Result<const VideoModule*> module = openModuleBeside<VideoModule>(kVideoModule);
  if (!module) return Error{module.error()};
  return module.value()->decode(bytes, limits, cancel);
}

}  // namespace engine
