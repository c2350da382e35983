#pragma once
// A texture made in code from decoded bytes (a downloaded picture, a
// generated map), filling its object's UI rect (stretched, unless cropped
// to fill), tinted by its colour.

#include <cstdint>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  static void describe(KindBuilder<RawImage>& k);

  // Shows only the disc inscribed in the texture (a round radar face): the
  // texels outside it are made clear as a texture is set.
  bool round = false;
  // Keeps the texture's shape: scaled to cover the rect, what overflows cut
  // off evenly on both sides (a downloaded picture of any size).
  bool cropToFill = false;

  // `pixels` holds width * height RGBA8 texels, rows from the top. A size
  // that does not match writes an error line and keeps the old texture.
  bool setTexture(int32_t width, int32_t height, std::vector<uint8_t> pixels);
  void clearTexture();

  bool hasTexture() const { return width_ > 0 && height_ > 0; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Moves on whenever the texture is replaced or cleared, so a renderer
  // holding an uploaded copy knows to upload again. 0: never set.
  uint64_t version() const { return version_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
};

}  // namespace engine
