#pragma once
// Filled triangles as pixel rows, and which pixels of an area are already
// painted over, so that opaque faces painted nearest first fill each pixel
// once.
//
// The rows are the very pixels SDL's software triangle fill covers: corners
// cut to whole pixels toward zero, a pixel in when its centre is inside or
// on a top or left edge. Triangles that share an edge tile without a gap or
// an overlap however each of them is drawn.

#include <SDL2/SDL_rect.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace engine::render {

// Appends one rect a pixel row for the pixels of triangle `a b c` (either
// winding) inside [0, width) x [0, height).
void addTriangleRows(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, int width, int height, std::vector<SDL_Rect>& rows);

// Sets `n` pixels of 32 bits to `pixel`, several at a time (g++ at -O2
// writes a plain loop one pixel at a time).
void fillRow(uint32_t* row, int n, uint32_t pixel);

// A bit a pixel of a width x height area: set once painted over.
class Coverage {
 public:
  // All clear, for an area of this size.
  void reset(int width, int height);

  // Calls `uncovered(x0, x1)` for each run [x0, x1) of row `y` between `from`
  // and `to` that is still clear, in order, then marks the whole range
  // covered. The range must lie inside the area.
  template <typename Visit>
  void cover(int y, int from, int to, Visit&& uncovered) {
    uint64_t* row = bits_.data() + static_cast<size_t>(y) * words_;
    int runStart = -1, runEnd = -1;
    for (int w = from >> 6; w <= (to - 1) >> 6; ++w) {
      const int base = w * 64;
      const int lo = from > base ? from - base : 0, hi = to < base + 64 ? to - base : 64;
      const uint64_t mask = (hi == 64 ? ~uint64_t{0} : (uint64_t{1} << hi) - 1) & (~uint64_t{0} << lo);
      uint64_t clear = ~row[w] & mask;
      row[w] |= mask;
      while (clear) {
        const int s = std::countr_zero(clear);
        const uint64_t rest = ~(clear >> s);
        const int n = rest ? std::countr_zero(rest) : 64 - s;
        if (base + s == runEnd) {
          runEnd += n;
        } else {
          if (runStart >= 0) uncovered(runStart, runEnd);
          runStart = base + s;
          runEnd = runStart + n;
        }
        clear = s + n >= 64 ? 0 : clear & (~uint64_t{0} << (s + n));
      }
    }
    if (runStart >= 0) uncovered(runStart, runEnd);
  }

 private:
  std::vector<uint64_t> bits_;
  size_t words_ = 0;  // a row
};

}  // namespace engine::render
