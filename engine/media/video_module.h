#pragma once
// Video decoding is a module of its own ("rooster_video.so" beside the
// executable), opened on the first decode: the video libraries it links are
// about a hundred shared objects, and a start should not wait for them.

#include <string>

#include "engine/base/module.h"
#include "engine/base/result.h"
#include "engine/media/video.h"
#include "engine/services/background.h"

namespace engine {

// Its version is raised whenever VideoModule or the types it passes change.
// The module's one exported symbol, `extern "C" const void*
// rooster_video_module()`, returns its VideoModule.
inline constexpr ModuleName kVideoModule{"rooster_video.so", "rooster_video_module", 1, "video module"};

struct VideoModule {
  int version = kVideoModule.version;
  Result<VideoClip> (*decode)(const std::string& bytes, const VideoLimits& limits, const CancelToken& cancel) = nullptr;
};

}  // namespace engine
