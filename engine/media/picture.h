#pragma once
// Decoding downloaded pictures (PNG, JPEG, GIF, BMP) into RGBA8 texels.
// The kind is read from the bytes themselves, never from a name or a
// server's word, and the size from the header before anything is decoded,
// so neither other data nor a huge picture gets through.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace engine {

struct DecodedPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // width * height RGBA8 texels, rows from the top
};

constexpr int32_t kMaxPictureSide = 4096;

Result<DecodedPicture> decodePicture(const std::string& bytes);

}  // namespace engine
