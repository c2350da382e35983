#pragma once
// A constant colour blended over a rectangle of a 32-bit surface, giving the
// same bytes as SDL's own blended rectangle fill (dst = src * a + dst *
// (1 - a), each product rounded down to whole steps of 1/255) at a fraction
// of its cost: SDL blends pixel by pixel through the format's masks, this
// blends two channels at once in plain integer lanes.

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

struct SDL_Surface;

namespace engine::render {

// Whether blendFillRect handles this surface: 4 bytes a pixel, 8 bits a
// channel.
bool canBlendFill(const SDL_Surface& surface);
// Blends `color` (its alpha the coverage) over `rect`, clipped to the
// surface's clip rectangle. A surface canBlendFill refuses is left alone.
void blendFillRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace engine::render
