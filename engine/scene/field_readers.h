#pragma once
// The document side of scene data: the JSON value field readers see, and
// parsing and loading of JSON files. Included by .cpp files only (the
// registry, the scene loader, and readers of their own data files), so that
// component headers never pull in the parser.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/result.h"
#include "engine/scene/registry.h"

namespace engine {

class World;

using Json = nlohmann::json;

// Borrows the JSON value for as long as a read lasts.
class SceneValue {
 public:
  explicit SceneValue(const Json& json) : json_(json) {}
  const Json& json() const { return json_; }

 private:
  const Json& json_;
};

// FieldCodec<T>::read on a JSON value.
template <typename T>
bool readField(const Json& j, T& out, LoadContext& ctx) {
  return FieldCodec<T>::read(SceneValue(j), out, ctx);
}
template <typename T>
bool readField(const Json& j, T& out) {
  LoadContext none;
  return readField(j, out, none);
}

// A JSON number that fits a finite float. Read as double first: converting a
// double beyond float's range is undefined, so such values are refused like
// non-finite ones.
bool readFiniteFloat(const Json& j, float& out);

// Builds the objects described by `doc` into the world (staged, then woken
// together). `file` names the document in errors; templates are read
// relative to `templateDir`. `beforeWake` runs once the whole scene is built
// and before any of it wakes (the old scene goes there).
Status instantiateScene(World& world, const Registry& registry, const Json& doc, const std::string& file,
                        const std::string& templateDir, const std::function<void()>& beforeWake = {});

// Parses JSON text; the error names `file` and the line and column.
Result<Json> parseJson(std::string_view text, const std::string& file);
// Reads (see readDataFile) and parses a JSON file.
Result<Json> readJsonFile(const std::string& path);

}  // namespace engine
