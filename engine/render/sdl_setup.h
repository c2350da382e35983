#pragma once
// Process-wide set-up of the SDL parts that draw without a display: picture
// decoding and text. Safe to call from the window and from screenshots; the
// first call does the work and later calls return its outcome.

#include "engine/base/result.h"

namespace engine::render {

Status initImageAndText();

// The fonts labels use.
inline constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace engine::render
