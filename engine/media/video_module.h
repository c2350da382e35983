#pragma once
// Video decoding is a module of its own ("rooster_video.so" beside the
// executable), opened on the first decode: the video libraries it links are
// about a hundred shared objects, and a start should not wait for them.

#include <string>

#include "engine/base/result.h"
#include "engine/media/video.h"
#include "engine/services/background.h"

namespace engine {

inline constexpr const char* kVideoModuleFile = "rooster_video.so";
// The module's one exported symbol: `const VideoModule* rooster_video_module()`.
inline constexpr const char* kVideoModuleEntry = "rooster_video_module";
// Raised whenever VideoModule or the types it passes change, so that a
// module left from another build is refused instead of called.
inline constexpr int kVideoModuleVersion = 1;

struct VideoModule {
  int version = kVideoModuleVersion;
  Result<VideoClip> (*decode)(const std::string& bytes, const VideoLimits& limits, const CancelToken& cancel) = nullptr;
};

// Where the module is: beside this process's executable, whatever the
// working folder.
Result<std::string> videoModulePath();

// Opens the module at `path` and checks it; it stays loaded for good. The
// error names the path and what is wrong with it.
Result<const VideoModule*> loadVideoModule(const std::string& path);

}  // namespace engine
