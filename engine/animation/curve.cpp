/*
 * Parses curve keys from scene JSON, fills in missing tangents and evaluates the cubic pieces
 * between keys. A scene value passes through readKey one key at a time and then into the
 * AnimationCurve constructor, which sorts the keys and has smoothTangent supply the slopes that
 * were not given. evaluate relies on that work: it searches by time and reads tangents without
 * checking that they are set.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/scene/field_readers.h"

namespace engine {

namespace {

// Two keys at the same time give slope 0 instead of a division by zero, and smoothTangent then
// leaves the missing tangents beside such a jump flat.
float secant(const CurveKey& a, const CurveKey& b) {
  float h = b.time - a.time;
  return h > 0.0f ? (b.value - a.value) / h : 0.0f;
}

// Weighted mean of the neighbouring slopes, flat at a peak or valley and
// limited to three times the smaller slope: together that keeps monotone
// data monotone between the keys.
float smoothTangent(const std::vector<CurveKey>& k, size_t i) {
  if (k.size() < 2) return 0.0f;
  if (i == 0) return secant(k[0], k[1]);
  if (i + 1 == k.size()) return secant(k[i - 1], k[i]);
  float d0 = secant(k[i - 1], k[i]);
  float d1 = secant(k[i], k[i + 1]);
  if (d0 * d1 <= 0.0f) return 0.0f;
  float h0 = k[i].time - k[i - 1].time;
  float h1 = k[i + 1].time - k[i].time;
  // Each slope is weighted by the other side's width, so the nearer neighbour counts more. Keys
  // (0, 0), (3, 3), (4, 12) have slopes 1 and 9: (1 * 1 + 3 * 9) / 4 = 7, which the limit 3 * 1
  // cuts to 3.
  float m = (h1 * d0 + h0 * d1) / (h0 + h1);
  float limit = 3.0f * std::min(std::fabs(d0), std::fabs(d1));
  return std::clamp(m, -limit, limit);
}

bool readNumber(const Json& j, float& out) { return readFiniteFloat(j, out); }

bool readKey(const Json& j, CurveKey& key) {
  if (j.is_array()) return j.size() == 2 && readNumber(j[0], key.time) && readNumber(j[1], key.value);
  if (!j.is_object() || !j.contains("t") || !j.contains("v")) return false;
  static const std::set<std::string> allowed{"t", "v", "in", "out"};
  for (auto& [name, value] : j.items()) {
    if (!allowed.count(name)) return false;
    (void)value;
  }
  if (!readNumber(j["t"], key.time) || !readNumber(j["v"], key.value)) return false;
  for (const char* side : {"in", "out"}) {
    if (!j.contains(side)) continue;
    float slope = 0.0f;
    if (!readNumber(j[side], slope)) return false;
    (side[0] == 'i' ? key.in : key.out) = slope;
  }
  return true;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Sorting must come first, because a tangent depends on its neighbours. The stable sort keeps
  // keys of equal time in the order given, which decides the values before and after a jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  for (size_t i = 0; i < keys_.size(); ++i) {
    // Both sides of a key share the smooth slope, so the curve has no kink.
    float smooth = smoothTangent(keys_, i);
    if (!keys_[i].in) keys_[i].in = smooth;
    if (!keys_[i].out) keys_[i].out = smooth;
  }
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({CurveKey(t0, v0, slope, slope), CurveKey(t1, v1, slope, slope)});
}

float AnimationCurve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (!(t > keys_.front().time)) return keys_.front().value;  // also for NaN
  if (t >= keys_.back().time) return keys_.back().value;
  // The early returns above guarantee a key on both sides of t, so `next` is neither the first key
  // nor the end.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  float h = b.time - a.time;  // > 0: a.time <= t < b.time
  // s runs from 0 to 1 over the piece, so slopes per unit of time are scaled by h below. linear(0,
  // 0, 2, 4) at t = 0.5 has s = 0.25 and sums 0 + 0.5625 + 0.625 - 0.1875 = 1.
  float s = (t - a.time) / h;
  float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite basis.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * *a.out + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * h * *b.in;
}

bool FieldCodec<AnimationCurve>::read(const SceneValue& v, AnimationCurve& out, LoadContext&) {
  const Json& j = v.json();
  if (!j.is_array()) return false;
  std::vector<CurveKey> keys(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!readKey(j[i], keys[i])) return false;
  // Assigned only after every key was read, so a refused list leaves `out` as it was.
  out = AnimationCurve(std::move(keys));
  return true;
}

}  // namespace engine
