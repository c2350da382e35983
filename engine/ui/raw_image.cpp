/*
 * Takes decoded pixels as a texture: the byte count is checked first, then a round image is cut,
 * and only then are size, pixels and version replaced. A refused call leaves the old texture and
 * its version as they were.
 */
#include "engine/ui/raw_image.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {

void RawImage::describe(KindBuilder<RawImage>& k) {
  describeGraphic(k);
  k.field("round", &RawImage::round).field("cropToFill", &RawImage::cropToFill);
}

bool RawImage::setTexture(int32_t width, int32_t height, std::vector<uint8_t> pixels) {
  // The sign tests come first because a negative size would wrap in the unsigned casts.
  const bool sized = width > 0 && height > 0 &&
                     pixels.size() == static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
  if (!sized) {
    object().world().log().error("RawImage on '" + object().name() + "': a " + std::to_string(width) + "x" +
                     std::to_string(height) + " texture needs " + std::to_string(int64_t{width} * height * 4) +
                     " bytes of RGBA, got " + std::to_string(pixels.size()) + "; kept the old texture.");
    return false;
  }
  // The cut is made in the stored texels, so changing round later does not alter them until the
  // next setTexture.
  if (round) {
    const float cx = 0.5f * static_cast<float>(width), cy = 0.5f * static_cast<float>(height);
    const float r = std::min(cx, cy);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        // Measured from texel centres: in a 4x4 texture r * r is 4, so the corner at (-1.5, -1.5)
        // gives 4.5 and is cleared, while (-0.5, -1.5) gives 2.5 and stays.
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        if (dx * dx + dy * dy > r * r) pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = 0;
      }
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  ++version_;
  return true;
}

void RawImage::clearTexture() {
  width_ = height_ = 0;
  pixels_.clear();
  ++version_;
}

}  // namespace engine
