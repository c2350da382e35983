#pragma once
// A curve of values over time, usually over [0, 1], made of key points joined
// by cubic pieces. A key without a tangent gets a smooth one, so that data
// that only rises (or only falls) never overshoots its keys.
//
// Scenes give curves as [[t, v], [t, v], ...] or as
// [{"t": 0, "v": 0, "out": 2}, {"t": 1, "v": 1, "in": 0}, ...].

#include <optional>
#include <vector>

#include "engine/scene/field_codec.h"

namespace engine {

struct CurveKey {
  CurveKey() = default;
  CurveKey(float t, float v) : time(t), value(v) {}
  CurveKey(float t, float v, float inSlope, float outSlope) : time(t), value(v), in(inSlope), out(outSlope) {}

  float time = 0.0f;
  float value = 0.0f;
  // Slopes in value per unit of time, arriving and leaving.
  std::optional<float> in;
  std::optional<float> out;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; missing tangents are filled in.
  explicit AnimationCurve(std::vector<CurveKey> keys);
  // Straight from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  // Held at the first and last key's value outside the keys; 0 without keys.
  float evaluate(float t) const;

  // Sorted, every tangent set.
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<CurveKey> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
  static constexpr const char* expected =
      "a curve: a list of [t, v] pairs or of {\"t\": .., \"v\": .., \"in\": .., \"out\": ..} keys";
  static bool read(const SceneValue& v, AnimationCurve& out, LoadContext&);
};

}  // namespace engine
