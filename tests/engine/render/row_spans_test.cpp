// Rows must cover exactly the pixels SDL's software triangle fill covers,
// so that faces filled as rows and faces drawn as triangles tile; coverage
// must hand out each pixel once.

#include "engine/render/row_spans.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine::render {
namespace {

// Checks the row-based triangle fill against SDL's own, and the bookkeeping that keeps a pixel
// from being handed out twice. For triangles, byRenderer and byRows each turn the same three
// corners into a kW x kH mask, and expectSame demands that the masks agree in every pixel. The
// fixture's surface and renderer are reused across triangles, so each drawing starts with a clear.
// Coverage is tested apart from SDL, by feeding it runs in order and comparing the stretches it
// reports as new.
constexpr int kW = 70, kH = 50;

std::string describe(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
  auto p = [](SDL_FPoint q) { return "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ")"; };
  return p(a) + " " + p(b) + " " + p(c);
}

class TriangleRows : public ::testing::Test {
 protected:
  TriangleRows() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    // Stays null if the surface could not be made, so the one check below catches either failure.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
  }
  ~TriangleRows() override {
    // The renderer draws into the surface, so it goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  // The pixels the renderer fills, one a pixel, row by row.
  std::vector<bool> byRenderer(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Wipes the previous triangle; whatever is not black afterwards was filled by this one.
    SDL_RenderClear(renderer);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[3] = {{a, white, {0, 0}}, {b, white, {0, 0}}, {c, white, {0, 0}}};
    const int indices[3] = {0, 1, 2};
    SDL_RenderGeometry(renderer, nullptr, v, 3, indices, 3);
    SDL_RenderFlush(renderer);
    // Cleared pixels are opaque black, 0xff000000, so the alpha byte is masked off before testing
    // for zero. The pitch is in bytes, hence the division by 4 to step through 32-bit pixels.
    std::vector<bool> in(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        in[y * kW + x] = (static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff) != 0;
    return in;
  }
  static std::vector<bool> byRows(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    std::vector<SDL_Rect> rows;
    addTriangleRows(a, b, c, kW, kH, rows);
    std::vector<bool> in(kW * kH);
    for (const SDL_Rect& r : rows) {
      EXPECT_EQ(r.h, 1);
      EXPECT_TRUE(r.x >= 0 && r.w > 0 && r.x + r.w <= kW && r.y >= 0 && r.y < kH) << "a rect outside the area";
      // A rect covers x up to but not including x + w.
      for (int x = r.x; x < r.x + r.w; ++x) in[r.y * kW + x] = true;
    }
    return in;
  }
  void expectSame(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    const std::vector<bool> want = byRenderer(a, b, c), got = byRows(a, b, c);
    int differ = 0;
    // Each mismatch adds 1, whether a pixel is missing or extra. There is no tolerance: one extra
    // pixel would overlap a neighbouring face and one missing would leave a gap.
    for (size_t i = 0; i < want.size(); ++i) differ += want[i] != got[i];
    EXPECT_EQ(differ, 0) << describe(a, b, c);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(TriangleRows, CoverWhatTheRenderersTriangleFillCovers) {
  struct Case {
    const char* name;
    SDL_FPoint a, b, c;
  };
  const Case cases[] = {
      {"upright right angle", {10, 10}, {40, 10}, {10, 40}},
      {"the same, wound the other way", {10, 10}, {10, 40}, {40, 10}},
      {"corners between pixels", {10.7f, 3.2f}, {50.9f, 20.5f}, {4.1f, 44.8f}},
      {"thin and slanted", {2, 1}, {68, 47}, {3, 3}},
      {"a flat top", {5, 20}, {60, 20}, {30, 45}},
      {"a flat bottom", {30, 2}, {5, 30}, {60, 30}},
      {"a sliver a pixel high", {0, 10}, {69, 10.9f}, {35, 11}},
      {"reaching past every edge", {-30, -20}, {120, 25}, {10, 90}},
      {"negative corners cut toward zero", {-0.5f, -0.5f}, {20.5f, -0.7f}, {-0.9f, 20.3f}},
      {"wholly outside", {80, 10}, {100, 10}, {90, 30}},
      {"no area", {5, 5}, {20, 20}, {35, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSame(c.a, c.b, c.c);
  }
  // And a sweep of small faces like a far mesh's, with corners anywhere on
  // the pixel grid.
  std::mt19937 random(5);
  // Corners may lie up to 10 pixels outside the area, which brings clipping into the sweep; `near`
  // keeps a face's other corners within 6 pixels of its first.
  std::uniform_real_distribution<float> x(-10.0f, kW + 10.0f), y(-10.0f, kH + 10.0f), near(-6.0f, 6.0f);
  for (int i = 0; i < 400; ++i) {
    const SDL_FPoint a{x(random), y(random)};
    // Odd rounds draw faces of any size, even rounds small ones.
    if (i % 2) expectSame(a, {x(random), y(random)}, {x(random), y(random)});
    else expectSame(a, {a.x + near(random), a.y + near(random)}, {a.x + near(random), a.y + near(random)});
    // One failing face is enough to report. A failure in the table above also ends the sweep,
    // after its first face.
    if (HasFailure()) break;
  }
}

TEST(Coverage, HandsOutEachPixelOnce) {
  using Runs = std::vector<std::pair<int, int>>;
  struct Step {
    int y, from, to;
    // The runs cover() must report, as start and end with the end left out.
    Runs uncovered;
  };
  struct Case {
    const char* name;
    int width;
    std::vector<Step> steps;
  };
  // Steps within a case share one Coverage, so later ones see what earlier ones took. With 100 to
  // 140 covered, asking for 50 to 250 yields 50 to 100 and 140 to 250. Several runs start or end
  // beside multiples of 64, such as 63 to 65 and 127 to 130.
  const Case cases[] = {
      {"a fresh row is all uncovered", 200, {{0, 0, 200, {{0, 200}}}}},
      {"covered twice, the second time nothing", 100, {{3, 10, 50, {{10, 50}}}, {3, 10, 50, {}}}},
      {"a run across word boundaries", 300, {{1, 60, 200, {{60, 200}}}}},
      {"the ends of a run around one covered", 300, {{0, 100, 140, {{100, 140}}}, {0, 50, 250, {{50, 100}, {140, 250}}}}},
      {"gaps between covered pieces", 130,
       {{2, 0, 1, {{0, 1}}}, {2, 63, 65, {{63, 65}}}, {2, 127, 130, {{127, 130}}}, {2, 0, 130, {{1, 63}, {65, 127}}}}},
      {"rows are apart", 64, {{0, 0, 64, {{0, 64}}}, {1, 0, 64, {{0, 64}}}}},
      {"one pixel", 10, {{4, 9, 10, {{9, 10}}}, {4, 8, 10, {{8, 9}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Coverage coverage;
    // Five rows, so the steps on row 4 use the last one.
    coverage.reset(c.width, 5);
    for (const Step& s : c.steps) {
      Runs got;
      coverage.cover(s.y, s.from, s.to, [&got](int x0, int x1) { got.emplace_back(x0, x1); });
      // The runs must match in order and extent: 0 to 200 reported as two touching halves would
      // fail.
      EXPECT_EQ(got, s.uncovered) << "row " << s.y << " from " << s.from << " to " << s.to;
    }
  }
  // A reset clears it all.
  Coverage coverage;
  coverage.reset(80, 2);
  coverage.cover(1, 0, 80, [](int, int) {});
  // The size is unchanged on purpose: a reset must clear the marks even when the dimensions stay
  // the same. Were row 1 still marked, the count below would be 0.
  coverage.reset(80, 2);
  int pixels = 0;
  coverage.cover(1, 0, 80, [&pixels](int x0, int x1) { pixels += x1 - x0; });
  EXPECT_EQ(pixels, 80);
}

}  // namespace
}  // namespace engine::render
