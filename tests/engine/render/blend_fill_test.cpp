// The direct blended fill must give the bytes SDL's own blended fill gives,
// on the surface formats the window and the screenshots draw into.

#include "engine/render/blend_fill.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine::render {
namespace {

// Draws each case twice, once through SDL's software renderer and once through the direct blend
// calls, into two surfaces that start with identical bytes, then compares them pixel by pixel.
// Because the starting bytes are equal and non-uniform, the comparison also catches writes outside
// the clipped area. A surface is owned by the struct that created it and freed with it. Expected
// results go through copyThroughRenderer or an inline renderer, which must be flushed before the
// pixels are read; the masks from usedBits decide which bits count.
struct Surface {
  explicit Surface(Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format)) {
    // Every byte value appears in every channel across the surface.
    auto* p = static_cast<Uint8*>(s->pixels);
    // Within one channel i moves in steps of 4, so i * 7 alone would give just 64 different
    // values. Adding i / 256 shifts the pattern by one on each 256-byte row: byte 256 gets 1793,
    // cut to 1, where byte 0 got 0.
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

// How many pixels differ in the channels the format holds; the first few
// are reported.
int differingPixels(const Surface& want, const Surface& got) {
  const Uint32 used = usedBits(got.s);
  const std::vector<Uint8> a = want.bytes(), b = got.bytes();
  int differ = 0;
  // Both surfaces must have the same size and format, since the length comes from one and the mask
  // from the other.
  for (size_t i = 0; i + 4 <= a.size(); i += 4) {
    Uint32 pa, pb;
    std::memcpy(&pa, &a[i], 4);
    std::memcpy(&pb, &b[i], 4);
    // The count goes up only after the masked values are found unequal, so the limit of 3
    // restrains the messages and not the returned total.
    if ((pa & used) != (pb & used) && ++differ <= 3)
      ADD_FAILURE() << "pixel " << i / 4 << ": SDL " << std::hex << (pa & used) << ", ours " << (pb & used);
  }
  return differ;
}

// The software renderer's copy of `part` of a w x h RGBA picture to `to`.
void copyThroughRenderer(Surface& onto, const std::vector<Uint8>& picture, int w, int h, const SDL_Rect& part,
                         const SDL_Rect& to, SDL_Color mod) {
  // This renderer writes straight into the pixels of `onto`, so there is nothing to read back
  // afterwards.
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(onto.s);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  ASSERT_NE(texture, nullptr) << SDL_GetError();
  SDL_UpdateTexture(texture, nullptr, picture.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // With nearest sampling a stretched pixel comes from a single picture pixel, with no mixing of
  // neighbours.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(texture, mod.a);
  SDL_RenderCopy(sdl, texture, &part, &to);
  // SDL queues render commands; flushing makes the copy land while the texture and renderer still
  // exist.
  SDL_RenderFlush(sdl);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
}

TEST(BlendFill, MatchesTheSoftwareRenderersBlendedFill) {
  const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888,
                            SDL_PIXELFORMAT_RGBA8888};
  const SDL_Color colors[] = {{0, 0, 0, 140}, {255, 255, 255, 1}, {200, 30, 90, 128}, {13, 250, 7, 254}, {255, 0, 0, 255}};
  // Inside, overlapping an edge, and wholly outside the surface.
  const SDL_Rect rects[] = {{5, 4, 40, 30}, {-10, 30, 30, 40}, {70, 0, 10, 10}};
  // The second rect spans x -10 to 20 and y 30 to 70, so on the 64x48 surface just x 0 to 20 and y
  // 30 to 48 may change. The third starts at x 70, past the right edge, and must change nothing.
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
        // The fill is compared only on formats it says it can handle; a refusal here is a failure
        // in itself.
        ASSERT_TRUE(canBlendFill(*got.s));
        blendFillRect(*got.s, r, c);

        const Uint32 used = usedBits(got.s);
        const std::vector<Uint8> a = want.bytes(), b = got.bytes();
        for (size_t i = 0; i + 4 <= a.size(); i += 4) {
          Uint32 pa, pb;
          std::memcpy(&pa, &a[i], 4);
          std::memcpy(&pb, &b[i], 4);
          // Stops at the first wrong pixel, as one bad blend formula would otherwise report nearly
          // the whole rect.
          ASSERT_EQ(pa & used, pb & used) << SDL_GetPixelFormatName(format) << " colour (" << int(c.r) << ", "
                                          << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ") rect at "
                                          << r.x << ", " << r.y << ", pixel " << i / 4;
        }
      }
}

// A picture of RGBA bytes, as a texture and as the bytes it holds: every
// alpha, clear and opaque ones among them, over every surface byte.
TEST(BlendCopy, MatchesTheSoftwareRenderersCopyOfAPicture) {
  constexpr int kPw = 40, kPh = 30;
  std::vector<Uint8> picture(kPw * kPh * 4);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<Uint8>(i * 13 + i / 97);
  // Every fifth pixel gets an extreme alpha, in turn clear and opaque: pixel 0 gets 0, pixel 5
  // gets 255, pixel 10 gets 0.
  for (int i = 0; i < kPw * kPh; i += 5) picture[i * 4 + 3] = i % 2 ? 255 : 0;
  const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
  // SDL blends a plain copy and a modulated one differently.
  const SDL_Color mods[] = {{255, 255, 255, 255}, {244, 236, 208, 255}, {255, 255, 255, 89}, {200, 100, 50, 128}};
  struct Place {
    const char* name;
    SDL_Rect part;  // of the picture
    int x, y;
  };
  // At (-15, -7) the first 15 columns and 7 rows of the picture are cut, so the source start has
  // to move along with the clipping. At (40, 30) the 40x30 picture is cut to 24x18.
  const Place places[] = {
      {"the whole picture inside", {0, 0, kPw, kPh}, 10, 5},
      {"over the left and top edges", {0, 0, kPw, kPh}, -15, -7},
      {"over the right and bottom edges", {0, 0, kPw, kPh}, 40, 30},
      {"a part of the picture", {7, 3, 19, 21}, 20, 11},
  };
  for (Uint32 format : formats)
    for (const SDL_Color& m : mods)
      for (const Place& p : places) {
        // Names the case on the failures that differingPixels adds, which know only a pixel index.
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + p.name + ", modulation " +
                     std::to_string(m.r) + " " + std::to_string(m.g) + " " + std::to_string(m.b) + " " + std::to_string(m.a));
        Surface want(format), got(format);
        // The target has the size of the part, so this copy is never scaled.
        copyThroughRenderer(want, picture, kPw, kPh, p.part, SDL_Rect{p.x, p.y, p.part.w, p.part.h}, m);
        ASSERT_TRUE(canBlendCopy(*got.s));
        // The part is a window into the picture: its rows keep the full picture's stride of 160
        // bytes. The part at (7, 3) starts at pixel 3 * 40 + 7 = 127, which is byte 508.
        const RgbaPixels part{picture.data() + (p.part.y * kPw + p.part.x) * 4, kPw * 4, p.part.w, p.part.h};
        blendCopy(*got.s, p.x, p.y, part, m);
        ASSERT_EQ(differingPixels(want, got), 0);
      }
}

TEST(BlendCopy, StretchedMatchesTheSoftwareRenderersStretchedCopy) {
  constexpr int kPw = 40, kPh = 30;
  std::vector<Uint8> picture(kPw * kPh * 4);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<Uint8>(i * 29 + i / 61);
  for (int i = 0; i < kPw * kPh; i += 3) picture[i * 4 + 3] = i % 2 ? 255 : 0;
  const SDL_Color mods[] = {{255, 255, 255, 255}, {200, 150, 90, 170}};
  struct Stretch {
    const char* name;
    SDL_Rect part, to;
    // The expected return value: true when the stretched copy was drawn, false when it was
    // declined.
    bool drawn;
  };
  // The third target ends exactly at x 64, the surface's width, and still counts as inside. The
  // last would end at (97, 71), beyond 64x48.
  const Stretch stretches[] = {
      {"larger", {0, 0, kPw, kPh}, {3, 2, 47, 41}, true},
      {"smaller, a part", {5, 4, 30, 22}, {20, 10, 13, 9}, true},
      {"wider and lower", {0, 0, kPw, kPh}, {0, 0, 64, 11}, true},
      {"over the edge: left to SDL", {0, 0, kPw, kPh}, {50, 30, 47, 41}, false},
  };
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const SDL_Color& m : mods)
      for (const Stretch& st : stretches) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + st.name + (m.a == 255 ? "" : ", tinted"));
        Surface want(format), got(format);
        copyThroughRenderer(want, picture, kPw, kPh, st.part, st.to, m);
        // Taken before the call, to prove that a declined copy wrote nothing.
        const std::vector<Uint8> untouched = got.bytes();
        const RgbaPixels part{picture.data() + (st.part.y * kPw + st.part.x) * 4, kPw * 4, st.part.w, st.part.h};
        ASSERT_EQ(blendCopyStretched(*got.s, st.to, part, m), st.drawn);
        // A caller that gets false draws the picture another way, so a partly drawn copy would be
        // blended twice. Here the SDL result is not compared.
        if (!st.drawn) {
          EXPECT_TRUE(got.bytes() == untouched);
          continue;
        }
        ASSERT_EQ(differingPixels(want, got), 0);
      }
}

TEST(BlendFill, LeavesSurfacesItCannotReadAlone) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  std::memset(s->pixels, 0x5a, static_cast<size_t>(s->h * s->pitch));
  EXPECT_FALSE(canBlendFill(*s));
  // The rect covers the whole surface, so a fill that ran would reach the byte checked next.
  blendFillRect(*s, SDL_Rect{0, 0, 8, 8}, SDL_Color{0, 0, 0, 128});
  EXPECT_EQ(static_cast<Uint8*>(s->pixels)[0], 0x5a);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine::render
