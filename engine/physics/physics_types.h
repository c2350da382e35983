#pragma once
// Small value types of the physics layer: layer masks for casts, cast hits,
// and the positive sizes scene files give to colliders and bodies.

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/math/math.h"
#include "engine/scene/field_codec.h"

namespace engine {

class GameObject;

// A set of object layers (GameObject::layer(), 0..31), one bit each.
struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;

  static constexpr LayerMask all() { return LayerMask{0xFFFFFFFFu}; }
  static constexpr LayerMask none() { return LayerMask{0u}; }
  static constexpr LayerMask of(std::initializer_list<int> layers) {
    LayerMask m = none();
    for (int l : layers) m = m.with(l);
    return m;
  }
  constexpr LayerMask with(int layer) const { return valid(layer) ? LayerMask{bits | bit(layer)} : *this; }
  constexpr LayerMask without(int layer) const { return valid(layer) ? LayerMask{bits & ~bit(layer)} : *this; }
  constexpr bool contains(int layer) const { return valid(layer) && (bits & bit(layer)) != 0; }
  friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.bits == b.bits; }

 private:
  static constexpr bool valid(int layer) { return layer >= 0 && layer < 32; }
  static constexpr uint32_t bit(int layer) { return 1u << static_cast<unsigned>(layer); }
};

struct RayHit {
  Vec3 point{0.0f};   // world space
  Vec3 normal{0.0f};  // unit length, facing the caster
  float distance = 0.0f;  // metres from the cast's start
  GameObject* object = nullptr;
};

// A finite number above 0 (sizes in metres, masses in kilograms).
struct PositiveFloat {
  float value = 1.0f;
  static bool valid(float v) { return std::isfinite(v) && v > 0.0f; }
};
// Three finite numbers above 0 (box sizes in metres).
struct PositiveVec3 {
  Vec3 value{1.0f};
  static bool valid(Vec3 v) { return PositiveFloat::valid(v.x) && PositiveFloat::valid(v.y) && PositiveFloat::valid(v.z); }
};

template <>
struct FieldCodec<PositiveFloat> {
  static constexpr const char* expected = "a number above 0";
  static bool read(const SceneValue& v, PositiveFloat& out, LoadContext&);
};
template <>
struct FieldCodec<PositiveVec3> {
  static constexpr const char* expected = "a list of 3 numbers above 0";
  static bool read(const SceneValue& v, PositiveVec3& out, LoadContext&);
};

}  // namespace engine
