#pragma once
// Decoding a downloaded video clip (MP4, Matroska/WebM or AVI containers)
// into RGBA8 frames, scaled down to fit the limits; sound is ignored. Data
// is read from memory only: the clip can name no other file or address.
// The first decode opens the video module (video_module.h); without it every
// decode fails, saying why.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/services/background.h"

namespace engine {

struct VideoClip {
  int32_t width = 0;
  int32_t height = 0;
  double frameSeconds = 1.0 / 25.0;  // how long each frame shows
  std::vector<std::vector<uint8_t>> frames;  // width * height RGBA8 each, rows from the top
};

struct VideoLimits {
  int32_t maxSide = 320;   // frames are scaled down to fit
  int32_t maxFrames = 300; // the rest of a longer clip is dropped
};

Result<VideoClip> decodeVideo(const std::string& bytes, const VideoLimits& limits, const CancelToken& cancel);

}  // namespace engine
