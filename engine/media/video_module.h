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

// The module's one exported symbol, `extern "C" const void*
// rooster_video_module()`, returns its VideoModule, stamped with
// kVideoModule.stamp().
struct VideoModule {
  ModuleStamp stamp;
  Result<VideoClip> (*decode)(const std::string& bytes, const VideoLimits& limits, const CancelToken& cancel) = nullptr;
};

// Its version is raised whenever what VideoModule means changes; changes in
// size show in the layout by themselves.
inline constexpr ModuleName kVideoModule{
    "rooster_video.so", "rooster_video_module", 2,
    layoutOf<VideoModule, std::string, VideoLimits, CancelToken, Result<VideoClip>, VideoClip>(), "video module"};

}  // namespace engine
