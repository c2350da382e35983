/*
 * Reads shape names from scene data, and finds, loads and caches the materials that renderers
 * wear. loadMaterial owns the cache, and shownPicture goes through it for a plane without a
 * picture of its own. hasMaterial only asks the disk and leaves the cache alone.
 */
#include "engine/view/mesh_renderer.h"

#include <filesystem>
#include <map>

#include "engine/base/data_file.h"
#include "engine/scene/world.h"
#include "engine/scene/field_readers.h"

namespace engine {

// Names match exactly, so "Box" is refused, and a refused value leaves out as it was.
bool FieldCodec<PrimitiveField>::read(const SceneValue& v, PrimitiveField& out, LoadContext&) {
  const Json& j = v.json();
  if (!j.is_string()) return false;
  static const std::map<std::string, Primitive> names{{"box", Primitive::Box},
                                                       {"sphere", Primitive::Sphere},
                                                       {"cylinder", Primitive::Cylinder},
                                                       {"cone", Primitive::Cone},
                                                       {"plane", Primitive::Plane}};
  auto it = names.find(j.get<std::string>());
  if (it == names.end()) return false;
  out.value = it->second;
  return true;
}

void MeshRenderer::describe(KindBuilder<MeshRenderer>& k) {
  k.field("shape", &MeshRenderer::shape).field("material", &MeshRenderer::material);
}

// Returns a reference to mainTexture, to a cached material's picture or to a static empty string,
// so asking every frame copies nothing.
const std::string& MeshRenderer::shownPicture() const {
  static const std::string none;
  if (shape.value != Primitive::Plane) return none;
  return mainTexture.empty() ? loadMaterial(object().world(), material).picture : mainTexture;
}

bool hasMaterial(const World& world, const std::string& name) {
  // A separator would lead out of the materials folder, so such a name counts as absent without a
  // look at the disk.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(world.assetDir() + "/materials/" + name + ".json", ec);
}

const Material& loadMaterial(World& world, const std::string& name) {
  const std::string& assetDir = world.assetDir();
  // Read once per asset folder: an engine with another folder starts afresh.
  // Looked up per renderer and frame, so a hit builds no strings.
  static std::map<std::string, Material, std::less<>> cache;
  static std::string cacheDir;
  static const Material plain;
  if (name.empty()) return plain;
  if (assetDir != cacheDir) {
    // Clearing ends the references handed out earlier, so a caller must not keep one across a
    // change of asset folder.
    cache.clear();
    cacheDir = assetDir;
  }
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  auto where = dataFilePath(cacheDir + "/materials", name + ".json");
  std::string path = where ? where.value() : cacheDir + "/materials/" + name + ".json";
  Material m;
  // When the name gives no usable path, that error stands in for a read error and no file is
  // opened.
  auto doc = where ? readJsonFile(path) : Result<Json>(Error{where.error()});
  if (!doc) {
    world.log().error("Material '" + name + "' could not be loaded: " + doc.error());
  } else if (!doc->is_object() || (doc->contains("color") && !readField((*doc)["color"], m.color)) ||
             (doc->contains("picture") && !(*doc)["picture"].is_string())) {
    world.log().error(path + ": expected {\"color\": colour, \"picture\": text}");
    // The colour may already have been read when the picture proves bad, so the whole material
    // goes back to plain.
    m = Material{};
  } else if (doc->contains("picture")) {
    m.picture = (*doc)["picture"].get<std::string>();
  }
  // Failures are cached too, as plain materials, which holds a bad file to one error line. Map
  // entries do not move, so the reference survives later insertions.
  return cache.emplace(name, m).first->second;
}

}  // namespace engine
