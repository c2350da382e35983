#pragma once
// A shape drawn in the world: one of our primitives, sized by the object's
// scale, coloured by a material. Characters, cars, roosters and farm pieces
// are composed of these in scene data.
//
// Primitives are unit sized and centred on the object: a box of 1x1x1, a
// sphere of diameter 1, a cylinder and a cone of diameter 1 and height 1
// (along y), a plane of 1x1 in x and z facing up.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_codec.h"

namespace engine {

class World;

enum class Primitive : int32_t { Box = 0, Sphere = 1, Cylinder = 2, Cone = 3, Plane = 4 };

struct PrimitiveField {
  Primitive value = Primitive::Box;
};

template <>
struct FieldCodec<PrimitiveField> {
  static constexpr const char* expected = "one of \"box\", \"sphere\", \"cylinder\", \"cone\", \"plane\"";
  static bool read(const SceneValue& v, PrimitiveField& out, LoadContext&);
};

class MeshRenderer : public Component {
 public:
  static void describe(KindBuilder<MeshRenderer>& k);

  PrimitiveField shape;
  // A material under assets/materials/<name>.json; empty: plain white.
  std::string material;
  // Set at run time: a material copy of this renderer's own with this
  // picture (the "main texture"), or empty.
  std::string mainTexture;

  // The picture drawn on it: a plane's main texture, else its material's;
  // empty for the other shapes, which have no picture coordinates.
  const std::string& shownPicture() const;
};

// A material from the application's resources.
struct Material {
  Vec4 color{1.0f};
  std::string picture;  // under assets/pictures, or empty
};

// Reads assets/materials/<name>.json once ({"color": ..., "picture": ...}); a
// missing or bad one writes one error line and reads as plain white.
const Material& loadMaterial(World& world, const std::string& name);
// Whether the resources hold a material of that name (a file is there; a
// faulty one still counts, and reads as plain white).
bool hasMaterial(const World& world, const std::string& name);

}  // namespace engine
