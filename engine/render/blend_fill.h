#pragma once
// A constant colour blended over a rectangle of a 32-bit surface, giving the
// same bytes as SDL's own blended rectangle fill (dst = src * a + dst *
// (1 - a), each product rounded down to whole steps of 1/255) at a fraction
// of its cost: SDL blends pixel by pixel through the format's masks, this
// blends two channels at once in plain integer lanes.

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

#include <cstdint>

struct SDL_Surface;

namespace engine::render {

// Whether blendFillRect handles this surface: 4 bytes a pixel, 8 bits a
// channel.
bool canBlendFill(const SDL_Surface& surface);
// Blends `color` (its alpha the coverage) over `rect`, clipped to the
// surface's clip rectangle. A surface canBlendFill refuses is left alone.
void blendFillRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);

// A picture of RGBA bytes blended over a 32-bit xRGB or ARGB surface,
// giving the bytes the software renderer's copy of such a texture gives at
// the same size, with or without a colour and alpha modulation (SDL takes
// a different blend for each), several pixels at a time.
struct RgbaPixels {
  const uint8_t* data;  // r, g, b, a bytes
  int pitch, w, h;
};
bool canBlendCopy(const SDL_Surface& surface);
// Blends `src` at (x, y), clipped to the surface; `mod` multiplies it.
void blendCopy(SDL_Surface& surface, int x, int y, const RgbaPixels& src, SDL_Color mod);
// The same, stretched to `to` by nearest pixels, as the renderer's copy to a
// size of its own blends it (the modulated blend, tinted or not). False,
// with nothing drawn, when `to` is not wholly inside the surface: SDL then
// stretches into a picture of its own first.
bool blendCopyStretched(SDL_Surface& surface, const SDL_Rect& to, const RgbaPixels& src, SDL_Color mod);

}  // namespace engine::render
