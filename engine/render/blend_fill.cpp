#include "engine/render/blend_fill.h"

#include <SDL2/SDL_surface.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

// The software renderer's plain blended copy: each channel moves a/256 of
// the way to the picture's, alpha gains what it lacks of a/256; clear
// pixels leave the surface alone, opaque ones replace it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic"), target_clones("avx2", "default")))
#elif defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void copyRowPlain(uint32_t* __restrict row, const uint8_t* __restrict src, int n) {
  for (int i = 0; i < n; ++i) {
    const int32_t sr = src[4 * i], sg = src[4 * i + 1], sb = src[4 * i + 2], a = src[4 * i + 3];
    const uint32_t d = row[i];
    const int32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
    const uint32_t blended = static_cast<uint32_t>(a + ((da * (255 - a)) >> 8)) << 24 |
                             static_cast<uint32_t>(dr + (((sr - dr) * a) >> 8)) << 16 |
                             static_cast<uint32_t>(dg + (((sg - dg) * a) >> 8)) << 8 |
                             static_cast<uint32_t>(db + (((sb - db) * a) >> 8));
    const uint32_t opaque = 0xff000000u | static_cast<uint32_t>(sr) << 16 | static_cast<uint32_t>(sg) << 8 | static_cast<uint32_t>(sb);
    row[i] = a == 0 ? d : a == 255 ? opaque : blended;
  }
}

// The modulated copy: the picture tinted and premultiplied, then over the
// surface, every product taken down to whole steps of 1/255.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic"), target_clones("avx2", "default")))
#elif defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void copyRowModulated(uint32_t* __restrict row, const uint8_t* __restrict src, int n, uint32_t mr, uint32_t mg,
                      uint32_t mb, uint32_t ma) {
  for (int i = 0; i < n; ++i) {
    const uint32_t a = div255(src[4 * i + 3] * ma);
    // Premultiplied, except when opaque: a/255 of 255 is exact anyway.
    const uint32_t sr = div255(div255(src[4 * i] * mr) * a), sg = div255(div255(src[4 * i + 1] * mg) * a),
                   sb = div255(div255(src[4 * i + 2] * mb) * a);
    const uint32_t d = row[i], keep = 255 - a;
    row[i] = (a + div255(keep * (d >> 24))) << 24 | (sr + div255(keep * ((d >> 16) & 0xff))) << 16 |
             (sg + div255(keep * ((d >> 8) & 0xff))) << 8 | (sb + div255(keep * (d & 0xff)));
  }
}

}  // namespace

bool canBlendCopy(const SDL_Surface& surface) {
  const Uint32 f = surface.format ? surface.format->format : 0;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

void blendCopy(SDL_Surface& surface, int x, int y, const RgbaPixels& src, SDL_Color mod) {
  if (!canBlendCopy(surface)) return;
  const SDL_Rect want{x, y, src.w, src.h}, bounds{0, 0, surface.w, surface.h};
  SDL_Rect r;
  if (!SDL_IntersectRect(&want, &bounds, &r)) return;
  const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
  auto* base = static_cast<uint8_t*>(surface.pixels);
  for (int row = r.y; row < r.y + r.h; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(row) * surface.pitch) + r.x;
    const uint8_t* in = src.data + static_cast<size_t>(row - y) * src.pitch + static_cast<size_t>(r.x - x) * 4;
    if (plain) copyRowPlain(out, in, r.w);
    else copyRowModulated(out, in, r.w, mod.r, mod.g, mod.b, mod.a);
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

bool blendCopyStretched(SDL_Surface& surface, const SDL_Rect& to, const RgbaPixels& src, SDL_Color mod) {
  if (!canBlendCopy(surface) || to.w <= 0 || to.h <= 0 || src.w <= 0 || src.h <= 0 || to.x < 0 || to.y < 0 ||
      to.x + to.w > surface.w || to.y + to.h > surface.h)
    return false;
  if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
  // Source steps in 16.16 fixed point, from the middle of the first step.
  const uint32_t stepX = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(to.w);
  const uint32_t stepY = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(to.h);
  std::vector<uint8_t> picked(static_cast<size_t>(to.w) * 4);
  auto* base = static_cast<uint8_t*>(surface.pixels);
  uint32_t y = stepY / 2;
  for (int row = 0; row < to.h; ++row, y += stepY) {
    const uint8_t* in = src.data + static_cast<size_t>(y >> 16) * src.pitch;
    uint32_t x = stepX / 2;
    for (int i = 0; i < to.w; ++i, x += stepX) std::memcpy(&picked[static_cast<size_t>(i) * 4], in + (x >> 16) * 4, 4);
    copyRowModulated(reinterpret_cast<uint32_t*>(base + static_cast<size_t>(to.y + row) * surface.pitch) + to.x,
                     picked.data(), to.w, mod.r, mod.g, mod.b, mod.a);
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  return true;
}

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
