// The direct blended fill must give the bytes SDL's own blended fill gives,
// on the surface formats the window and the screenshots draw into.

#include "engine/render/blend_fill.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace engine::render {
namespace {

struct Surface {
  explicit Surface(Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format)) {
    // Every byte value appears in every channel across the surface.
    auto* p = static_cast<Uint8*>(s->pixels);
    for (int i = 0; i < s->h * s->pitch; ++i) p[i] = static_cast<Uint8>(i * 7 + i / 256);
  }
  ~Surface() { SDL_FreeSurface(s); }
  std::vector<Uint8> bytes() const {
    auto* p = static_cast<const Uint8*>(s->pixels);
    return {p, p + s->h * s->pitch};
  }
  SDL_Surface* s;
};

// The channels a format holds: its unused byte (the X of XRGB) may differ.
Uint32 usedBits(const SDL_Surface* s) { return s->format->Rmask | s->format->Gmask | s->format->Bmask | s->format->Amask; }

TEST(BlendFill, MatchesTheSoftwareRenderersBlendedFill) {
  const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888,
                            SDL_PIXELFORMAT_RGBA8888};
  const SDL_Color colors[] = {{0, 0, 0, 140}, {255, 255, 255, 1}, {200, 30, 90, 128}, {13, 250, 7, 254}, {255, 0, 0, 255}};
  // Inside, overlapping an edge, and wholly outside the surface.
  const SDL_Rect rects[] = {{5, 4, 40, 30}, {-10, 30, 30, 40}, {70, 0, 10, 10}};
  for (Uint32 format : formats)
    for (const SDL_Color& c : colors)
      for (const SDL_Rect& r : rects) {
        Surface want(format), got(format);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want.s);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl, &r);
        SDL_RenderFlush(sdl);
        SDL_DestroyRenderer(sdl);
        ASSERT_TRUE(canBlendFill(*got.s));
        blendFillRect(*got.s, r, c);

        const Uint32 used = usedBits(got.s);
        const std::vector<Uint8> a = want.bytes(), b = got.bytes();
        for (size_t i = 0; i + 4 <= a.size(); i += 4) {
          Uint32 pa, pb;
          std::memcpy(&pa, &a[i], 4);
          std::memcpy(&pb, &b[i], 4);
          ASSERT_EQ(pa & used, pb & used) << SDL_GetPixelFormatName(format) << " colour (" << int(c.r) << ", "
                                          << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ") rect at "
                                          << r.x << ", " << r.y << ", pixel " << i / 4;
        }
      }
}

TEST(BlendFill, LeavesSurfacesItCannotReadAlone) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  std::memset(s->pixels, 0x5a, static_cast<size_t>(s->h * s->pitch));
  EXPECT_FALSE(canBlendFill(*s));
  blendFillRect(*s, SDL_Rect{0, 0, 8, 8}, SDL_Color{0, 0, 0, 128});
  EXPECT_EQ(static_cast<Uint8*>(s->pixels)[0], 0x5a);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine::render
