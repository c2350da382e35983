/*
 * Reads positive sizes from scene JSON, refusing a wrong type, a non-finite number or anything not
 * above 0.
 */
#include "engine/physics/physics_types.h"

#include "engine/scene/field_readers.h"

namespace engine {

bool FieldCodec<PositiveFloat>::read(const SceneValue& v, PositiveFloat& out, LoadContext&) {
  float f = 0.0f;
  if (!readFiniteFloat(v.json(), f) || !PositiveFloat::valid(f)) return false;
  out.value = f;
  return true;
}

bool FieldCodec<PositiveVec3>::read(const SceneValue& v, PositiveVec3& out, LoadContext&) {
  const Json& j = v.json();
  if (!j.is_array() || j.size() != 3) return false;
  // Filled apart from `out`, so a bad third number leaves `out` untouched.
  Vec3 size;
  for (int i = 0; i < 3; ++i) {
    if (!readFiniteFloat(j[i], size[i])) return false;
  }
  if (!PositiveVec3::valid(size)) return false;
  out.value = size;
  return true;
}

}  // namespace engine
