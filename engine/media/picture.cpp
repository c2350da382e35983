/*
 * Turns the bytes of a picture into RGBA8 texels in two stages. readHeader matches the leading
 * signature and picks out the kind and size with the endian helpers, without decoding.
 * decodePicture refuses an unknown kind or a side outside 1 to kMaxPictureSide, and then has
 * SDL_image decode the data as that kind. The surface is converted to one texel layout and copied
 * into the result.
 */
#include "engine/media/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint16_t le16(const uint8_t* p) { return uint16_t(p[1] << 8 | p[0]); }
int32_t le32(const uint8_t* p) { return int32_t(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]); }

struct Header {
  const char* type = nullptr;  // SDL_image's name for the kind
  // 64 bits hold an unsigned PNG side such as 4294967295 and the negation of a BMP height of
  // -2147483648, so the range check sees the true number.
  int64_t width = 0, height = 0;
};

// The kind and size from the first bytes; no type when it is none we take.
Header readHeader(const std::string& bytes) {
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t n = bytes.size();
  Header h;
  if (n >= 24 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0) {
    h = {"PNG", be32(b + 16), be32(b + 20)};
  } else if (n >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) {
    h = {"GIF", le16(b + 6), le16(b + 8)};
  } else if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
    int64_t height = le32(b + 22);
    h = {"BMP", le32(b + 18), height < 0 ? -height : height};
  } else if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    // JPEG: walk the markers to the first start-of-frame.
    size_t i = 2;
    // A frame's width ends at b[i + 8], so the bound keeps each turn inside the data. Running out
    // or meeting a malformed segment leaves the type null, and the picture is refused.
    while (i + 9 < n) {
      if (b[i] != 0xFF) break;
      uint8_t marker = b[i + 1];
      if (marker == 0xFF) {
        ++i;
        continue;
      }
      uint16_t length = be16(b + i + 2);
      bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (sof) {
        h = {"JPG", be16(b + i + 7), be16(b + i + 5)};
        break;
      }
      if (length < 2) break;
      // The length counts its own two bytes but not the marker's: at i = 2 with length 16 the next
      // marker is at 20.
      i += 2 + length;
    }
  }
  return h;
}

}  // namespace

Result<DecodedPicture> decodePicture(const std::string& bytes) {
  Header h = readHeader(bytes);
  if (!h.type) return Error{"not a picture (PNG, JPEG, GIF or BMP)"};
  if (h.width <= 0 || h.height <= 0 || h.width > kMaxPictureSide || h.height > kMaxPictureSide)
    return Error{"a picture of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                 " is outside 1 to " + std::to_string(kMaxPictureSide) + " a side"};
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Error{std::string("cannot read the picture: ") + SDL_GetError()};
  // The 1 hands rw over, so it is closed on failure too.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, h.type);
  if (!loaded) return Error{std::string("the picture could not be decoded: ") + IMG_GetError()};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // R, G, B, A in memory
  SDL_FreeSurface(loaded);
  if (!rgba) return Error{std::string("the picture could not be converted: ") + SDL_GetError()};
  DecodedPicture out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(size_t(out.width) * out.height * 4);
  // Row by row, since the surface's pitch may exceed width * 4.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.pixels.data() + size_t(y) * out.width * 4, static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(out.width) * 4);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine
