#include "engine/render/blend_fill.h"

#include <SDL2/SDL_surface.h>

#include <cstdint>

namespace engine::render {

namespace {

// x / 255 rounded down, exact for every product of two bytes.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// A channel of 8 bits on a byte boundary of the 32-bit pixel value.
bool eightBitChannel(uint32_t mask) {
  return mask == 0 || mask == 0xffu || mask == 0xff00u || mask == 0xff0000u || mask == 0xff000000u;
}

// One row. The loop is plain integer lanes that vector units run several
// pixels at a time; g++ at -O2 only vectorises when asked, and a copy for
// wider vector units runs where the processor has them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic"), target_clones("avx2", "default")))
#elif defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void blendRow(uint32_t* __restrict row, int n, uint32_t keep, uint32_t add) {
  for (int i = 0; i < n; ++i) {
    // Two channels a 32-bit lane pair: products of two bytes fit 16 bits,
    // and the rounding below never carries into the next channel.
    uint32_t rb = (row[i] & 0x00ff00ffu) * keep;
    uint32_t ag = ((row[i] >> 8) & 0x00ff00ffu) * keep;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ag = ((ag + 0x00010001u + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    row[i] = (rb | (ag << 8)) + add;
  }
}

}  // namespace

bool canBlendFill(const SDL_Surface& surface) {
  const SDL_PixelFormat* f = surface.format;
  return f && f->BytesPerPixel == 4 && !SDL_ISPIXELFORMAT_INDEXED(f->format) && f->Rmask && f->Gmask && f->Bmask &&
         eightBitChannel(f->Rmask) && eightBitChannel(f->Gmask) && eightBitChannel(f->Bmask) &&
         eightBitChannel(f->Amask);
}

void blendFillRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color) {
  if (!canBlendFill(surface) || color.a == 0) return;
  SDL_Rect r;
  if (!SDL_IntersectRect(&rect, &surface.clip_rect, &r)) return;
  const SDL_PixelFormat* f = surface.format;
  const uint32_t a = color.a, keep = 255u - a;
  // The premultiplied colour as a pixel; every byte keeps `keep`/255 of
  // itself (the unused byte of XRGB too: nothing reads it).
  auto place = [](uint32_t mask, uint32_t value) {
    int shift = 0;
    while (shift < 32 && !((mask >> shift) & 1u)) ++shift;
    return value << shift;
  };
  const uint32_t add = place(f->Rmask, div255(color.r * a)) | place(f->Gmask, div255(color.g * a)) |
                       place(f->Bmask, div255(color.b * a)) | (f->Amask ? place(f->Amask, a) : 0u);

  if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
  auto* base = static_cast<uint8_t*>(surface.pixels);
  for (int y = r.y; y < r.y + r.h; ++y) {
    blendRow(reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * surface.pitch) + r.x, r.w, keep, add);
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

}  // namespace engine::render
