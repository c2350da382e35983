#include "engine/render/row_spans.h"

#include <algorithm>

namespace engine::render {

namespace {

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Coordinates are doubled so that pixel centres are whole too, and every
// test is exact.
void addTriangleRows(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, int width, int height, std::vector<SDL_Rect>& rows) {
  struct Point {
    int64_t x, y;
  };
  Point v[3] = {{2 * static_cast<int64_t>(a.x), 2 * static_cast<int64_t>(a.y)},
                {2 * static_cast<int64_t>(b.x), 2 * static_cast<int64_t>(b.y)},
                {2 * static_cast<int64_t>(c.x), 2 * static_cast<int64_t>(c.y)}};
  const int64_t area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
  if (area == 0) return;
  if (area < 0) std::swap(v[1], v[2]);
  const int64_t top = std::min({v[0].y, v[1].y, v[2].y}), bottom = std::max({v[0].y, v[1].y, v[2].y});
  const int64_t y0 = std::max<int64_t>(0, floorDiv(top, 2)), y1 = std::min<int64_t>(height, floorDiv(bottom + 1, 2));
  if (y0 >= y1) return;
  // Edge a -> b keeps the centres (2 column + 1, 2 row + 1) where
  // dx (y - ay) - dy (x - ax) + bias >= 0, the bias of -1 leaving out
  // centres on an edge that is neither top nor left. Solved for the
  // column, that is column <= q for dy > 0 and column >= -q for dy < 0,
  // q = floor(n / d) with n growing by 2 dx a row: stepped, not divided.
  struct Edge {
    int64_t q, r, d, stepQ, stepR;  // r = n - q d, in [0, d)
    int sign;                       // +1: bounds the right, -1: the left, 0: across
  };
  Edge edges[3];
  for (int i = 0; i < 3; ++i) {
    const Point from = v[i], to = v[(i + 1) % 3];
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    const int64_t bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : -1;
    const int64_t k = dx * (2 * y0 + 1 - from.y) + bias;
    Edge& e = edges[i];
    if (dy == 0) {
      // A row is in or out as a whole: k itself, stepped by 2 dx.
      e = {k, 0, 1, 2 * dx, 0, 0};
      continue;
    }
    const int64_t n = (from.x - 1) * dy + k;
    e.sign = dy > 0 ? 1 : -1;
    e.d = 2 * std::abs(dy);
    e.q = floorDiv(n, e.d);
    e.r = n - e.q * e.d;
    e.stepQ = floorDiv(2 * dx, e.d);
    e.stepR = 2 * dx - e.stepQ * e.d;
  }
  // The carries below are as good as random: taken without a branch.
  for (int64_t y = y0; y < y1; ++y) {
    int64_t left = 0, right = width - 1;
    for (Edge& e : edges) {
      const int64_t q = e.q;
      right = e.sign > 0 ? std::min(right, q) : e.sign == 0 && q < 0 ? -1 : right;
      left = e.sign < 0 ? std::max(left, -q) : left;
      const int64_t r = e.r + e.stepR;
      const bool carry = r >= e.d;
      e.r = carry ? r - e.d : r;
      e.q = q + e.stepQ + carry;
    }
    if (right >= left)
      rows.push_back(SDL_Rect{static_cast<int>(left), static_cast<int>(y), static_cast<int>(right - left + 1), 1});
  }
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic"), target_clones("avx2", "default")))
#elif defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void fillRow(uint32_t* __restrict row, int n, uint32_t pixel) {
  for (int i = 0; i < n; ++i) row[i] = pixel;
}

void Coverage::reset(int width, int height) {
  words_ = static_cast<size_t>(std::max(0, width) + 63) / 64;
  bits_.assign(words_ * static_cast<size_t>(std::max(0, height)), 0);
}

}  // namespace engine::render
