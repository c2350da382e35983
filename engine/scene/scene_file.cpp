/*
 * Turns JSON scene data into game objects in a World, or into an Error saying where the data is at
 * fault. parseJson checks nesting before it builds a document; instantiateScene lays the scene
 * over its base scenes and hands the resulting objects to one Loader. The Loader works in two
 * passes: build creates objects and components recursively, expanding templates on the way, and
 * setFields fills the component fields once the paths are known. Both passes run between
 * beginStaging and either commitStaged or discardStaged. The queue between them points into the
 * JSON, so the merged documents must outlive the second pass.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <set>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "engine/base/data_file.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

std::string placeOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where arrays and objects first nest deeper than `limit` (outside strings),
// or npos. Checked before parsing: deep documents overflow the stack in
// everything that walks them.
size_t tooDeepAt(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so that an escaped quote doesn't end the string early
      // and make the brackets after it count.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Exactly `limit` levels pass: with limit 2, "[[[" returns offset 2, the third bracket.
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket leaves the depth at 0, where an unsigned count would otherwise
      // wrap round to a huge value. Reporting it is left to the parser.
      --depth;
    }
  }
  return std::string_view::npos;
}

// Builds the document, keeping where the parser gave up: nlohmann's
// out-of-range error (a number like 1e999) carries no position of its own.
struct PlacedSax : nlohmann::detail::json_sax_dom_parser<Json> {
  using json_sax_dom_parser::json_sax_dom_parser;
  size_t position = 0;
  std::string message;
  // Hides the base class's function of the same name; sax_parse calls its handler by static type,
  // so this one runs. Returning false ends the parse, and parseJson builds its error from the two
  // saved values.
  template <class Exception>
  bool parse_error(size_t at, const std::string&, const Exception& e) {
    position = at;
    message = e.what();
    return false;
  }
};

}  // namespace

Result<Json> parseJson(std::string_view text, const std::string& file) {
  if (size_t at = tooDeepAt(text, kMaxJsonNesting); at != std::string_view::npos)
    return Error{file + ": " + placeOf(text, at) + ": nested more than " + std::to_string(kMaxJsonNesting) +
                 " deep"};
  Json doc;
  PlacedSax sax(doc, false);
  bool ok = false;
  try {
    // The last argument asks for strict parsing: anything but whitespace after the first complete
    // value is an error too.
    ok = Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true);
  } catch (const Json::exception& e) {
    return Error{file + ": not valid JSON (" + e.what() + ")"};
  }
  if (!ok || doc.is_discarded()) {
    // The position is one past the byte where reading stopped.
    size_t at = sax.position > 0 ? sax.position - 1 : 0;
    return Error{file + ": " + placeOf(text, at) + ": not valid JSON (" + sax.message + ")"};
  }
  return doc;
}

Result<Json> readJsonFile(const std::string& path) {
  auto bytes = readDataFile(path);
  if (!bytes) return Error{bytes.error()};
  return parseJson(bytes.value(), path);
}

namespace {

// The keys build accepts on an object; others are refused, so a misspelt key is an error instead
// of being ignored. A new object field needs an entry here as well as its handling in build.
const std::set<std::string>& objectKeys() {
  static const std::set<std::string> keys{"name", "tag",   "active",     "layer",     "position",
                                          "rotation", "scale", "components", "children", "template"};
  return keys;
}

// Lays `over` onto `base`: its keys replace the base's, except that
// components merge into the base's component of the same kind and children
// into the base's child of the same name (each added when there is none).
void mergeObject(Json& base, const Json& over) {
  for (auto& [key, value] : over.items()) {
    // Merging needs a list on both sides. In all other cases, a key the base lacks included, the
    // overlay's value replaces the base's whole.
    bool listMerge = (key == "components" || key == "children") && value.is_array() && base.contains(key) &&
                     base[key].is_array();
    if (!listMerge) {
      base[key] = value;
      continue;
    }
    const char* id = key == "components" ? "kind" : "name";
    for (const Json& item : value) {
      Json* match = nullptr;
      // An item without its id can match nothing and is appended as it is; build reports it later.
      if (item.is_object() && item.contains(id))
        for (Json& mine : base[key])
          if (mine.is_object() && mine.contains(id) && mine[id] == item[id]) {
            match = &mine;
            break;
          }
      if (!match) {
        base[key].push_back(item);
      } else if (key == "components") {
        // Applies JSON Merge Patch rules: {"kind": "A", "speed": 50} over {"kind": "A", "speed":
        // 10, "loop": true} gives speed 50 and keeps loop. A null removes the template's field,
        // and a list replaces the old list instead of being joined to it.
        match->merge_patch(item);
      } else {
        mergeObject(*match, item);
      }
    }
  }
}

// Bounds both the templates open at once and the chain of base scenes. The two error messages
// spell out 32, so they must change with it.
constexpr size_t kMaxTemplateDepth = 32;

// The state of a single load. The limits count up from zero and are not reset, so each load needs
// a fresh Loader; it holds its constructor arguments by reference, and they must outlive it.
struct Loader {
  Loader(World& w, const Registry& r, const std::string& f, const std::string& t)
      : world(w), registry(r), file(f), templateDir(t) {}
  World& world;
  const Registry& registry;
  const std::string& file;
  const std::string& templateDir;
  // The objects built by this load under their full path, such as "Canvas/Panel", for resolving
  // references in setFields.
  std::unordered_map<std::string, GameObject*> byPath;
  struct Template {
    Json doc;
    size_t bytes = 0;  // of its file
  };
  // Parsed template files by the name the entries use, so a template used many times is read and
  // parsed once a load.
  std::unordered_map<std::string, Template> templates;
  size_t objectCount = 0;
  size_t templateBytes = 0;
  // A component whose fields are still to be set. `fields` points into the scene's object list or
  // into an element of `expanded`, neither of which may be changed or freed before setFields is
  // done.
  struct Pending {
    std::string path;
    Component* component;
    const Json* fields;
  };
  std::vector<Pending> pending;
  std::deque<Json> expanded;  // merged template entries; a deque keeps references stable
  std::vector<std::string> expanding;  // templates being built, outermost first

  Error fail(const std::string& path, const std::string& what) const {
    return Error{file + ": object '" + path + "': " + what};
  }

  // The entry itself, or the template it names merged with the entry's keys.
  Result<const Json*> expand(const Json& entry, const std::string& path) {
    if (!entry.contains("template")) return &entry;
    if (!entry["template"].is_string()) return fail(path, "field 'template': expected a file name");
    std::string name = entry["template"].get<std::string>();
    // Compares names as written, against the templates whose objects are being built at this
    // moment. Using one template for two siblings is fine, because the first use has been popped
    // by then.
    if (std::find(expanding.begin(), expanding.end(), name) != expanding.end())
      return fail(path, "template " + name + " includes itself");
    if (expanding.size() >= kMaxTemplateDepth) return fail(path, "templates nested more than 32 deep");
    auto it = templates.find(name);
    if (it == templates.end()) {
      auto where = dataFilePath(templateDir, name);
      if (!where) return fail(path, "template: " + where.error());
      auto bytes = readDataFile(where.value());
      if (!bytes) return fail(path, "template: " + bytes.error());
      auto t = parseJson(bytes.value(), where.value());
      if (!t) return fail(path, "template: " + t.error());
      if (!t->is_object()) return fail(path, "template " + name + ": expected one object");
      it = templates.emplace(name, Template{std::move(t.value()), bytes->size()}).first;
    }
    // Each use copies the template, so a few small files could otherwise
    // fill the memory.
    templateBytes += it->second.bytes;
    // The size is that of the file's text, added once a use and not once a file: a template of 1
    // MiB can be used 64 times, and the 65th use fails.
    if (templateBytes > kMaxTemplateBytesPerLoad)
      return fail(path, "templates copied into the scene exceed " + std::to_string(kMaxTemplateBytesPerLoad) + " bytes");
    Json merged = it->second.doc;
    merged.erase("template");
    Json over = entry;
    over.erase("template");
    mergeObject(merged, over);
    expanded.push_back(std::move(merged));
    return &expanded.back();
  }

  // Leaves `out` alone when the key is missing, so the caller's initial value serves as the
  // default.
  Status readVec(const Json& o, const char* key, Vec3& out, const std::string& path) {
    if (!o.contains(key)) return success();
    if (!readField(o[key], out))
      return fail(path, std::string("field '") + key + "': expected a list of 3 finite numbers");
    return success();
  }

  // Creates one object, its components and then its children, depth first. A failure returns at
  // once and leaves what was already created in the world; instantiateScene discards it.
  Status build(const Json& raw, GameObject* parent, const std::string& parentPath, size_t depth = 0) {
    if (!raw.is_object()) return fail(parentPath + "/?", "expected an object description");
    // Top-level objects have depth 0, so 48 levels are allowed and the 49th is refused.
    if (depth >= kMaxObjectDepth)
      return fail(parentPath, "children nested more than " + std::to_string(kMaxObjectDepth) + " deep");
    if (++objectCount > kMaxObjectsPerLoad)
      return fail(parentPath, "the scene builds more than " + std::to_string(kMaxObjectsPerLoad) + " objects");
    // A provisional name, good enough for error messages. It may be empty here because a template
    // can supply the name; the check for a missing one has to wait for the merged object.
    std::string name = raw.contains("name") && raw["name"].is_string() ? raw["name"].get<std::string>() : "";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto e = expand(raw, path);
    if (!e) return Error{e.error()};
    const Json& o = *e.value();
    // While this entry's children build, its template counts as open, so a
    // template that names itself further down is caught instead of recursing.
    bool fromTemplate = &o != &raw;
    if (fromTemplate) expanding.push_back(raw["template"].get<std::string>());
    // Runs on the merged object, so unknown keys in a template file are caught as well.
    for (auto& [key, value] : o.items())
      if (!objectKeys().count(key)) return fail(path, "unknown field '" + key + "'");
    if (!o.contains("name") || !o["name"].is_string()) return fail(path, "field 'name': expected a text");
    name = o["name"].get<std::string>();
    path = parentPath.empty() ? name : parentPath + "/" + name;

    GameObject& obj = world.createObject(name, parent);
    // emplace keeps an existing entry: when two objects share a path, references find the one
    // built first.
    byPath.emplace(path, &obj);
    if (o.contains("tag")) {
      if (!o["tag"].is_string()) return fail(path, "field 'tag': expected a text");
      obj.setTag(o["tag"].get<std::string>());
    }
    if (o.contains("layer")) {
      int32_t layer = -1;
      if (!readField(o["layer"], layer) || layer < 0 || layer > 31)
        return fail(path, "field 'layer': expected a whole number from 0 to 31");
      obj.setLayer(layer);
    }
    if (o.contains("active")) {
      if (!o["active"].is_boolean()) return fail(path, "field 'active': expected a boolean");
      obj.setActive(o["active"].get<bool>());
    }
    Vec3 pos{0.0f}, rot{0.0f}, scale{1.0f};
    if (auto s = readVec(o, "position", pos, path); !s) return s;
    if (auto s = readVec(o, "rotation", rot, path); !s) return s;
    if (auto s = readVec(o, "scale", scale, path); !s) return s;
    obj.transform().setLocalPosition(pos);
    obj.transform().setLocalEulerAngles(rot);
    obj.transform().setLocalScale(scale);

    if (o.contains("components")) {
      if (!o["components"].is_array()) return fail(path, "field 'components': expected a list");
      for (const Json& c : o["components"]) {
        if (!c.is_object() || !c.contains("kind") || !c["kind"].is_string())
          return fail(path, "components: expected {\"kind\": name, ...fields}");
        std::string kindName = c["kind"].get<std::string>();
        const ComponentKind* kind = registry.find(kindName);
        if (!kind) return fail(path, "unknown component kind '" + kindName + "'");
        Component& comp = world.addComponent(obj, *kind);
        if (c.contains("enabled")) {
          if (!c["enabled"].is_boolean()) return fail(path, kindName + ": field 'enabled': expected a boolean");
          comp.setEnabled(c["enabled"].get<bool>());
        }
        // Fields wait for the second pass, since they may refer to objects that haven't been built
        // yet.
        pending.push_back({path, &comp, &c});
      }
    }
    if (o.contains("children")) {
      if (!o["children"].is_array()) return fail(path, "field 'children': expected a list");
      for (const Json& child : o["children"])
        if (auto s = build(child, &obj, path, depth + 1); !s) return s;
    }
    // Error returns skip this and leave the name on the list, which has no effect because the
    // first failure ends the load.
    if (fromTemplate) expanding.pop_back();
    return success();
  }

  // The second pass, run once after the top-level objects are all built. By then a field can name
  // an object that stands later in the file than its own.
  Status setFields() {
    LoadContext ctx;
    // Looks in this load's paths alone, so a reference can't reach objects of another scene.
    ctx.findPath = [this](std::string_view p) -> GameObject* {
      auto it = byPath.find(std::string(p));
      return it == byPath.end() ? nullptr : it->second;
    };
    for (const Pending& p : pending) {
      const ComponentKind& kind = *p.component->kind();
      for (auto& [key, value] : p.fields->items()) {
        // Already handled by build; they aren't fields of the component kind and would be refused
        // as unknown.
        if (key == "kind" || key == "enabled") continue;
        auto f = kind.fields.find(key);
        if (f == kind.fields.end()) return fail(p.path, kind.name + ": unknown field '" + key + "'");
        if (auto s = f->second.set(*p.component, SceneValue(value), ctx); !s)
          return fail(p.path, kind.name + ": field '" + key + "': " + s.error());
      }
    }
    return success();
  }
};

}  // namespace

namespace {

// The top-level objects of `doc`, laid onto those of its base scene (and its
// base's, all the way down): an object named like one of the base's merges
// into it as a template entry does, any other is added after the base's.
Result<Json> objectsWithBase(const Json& doc, const std::string& file, const std::string& templateDir,
                             std::vector<std::string>& chain) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    return Error{file + ": expected {\"objects\": [...]} at the top"};
  for (auto& [key, value] : doc.items())
    if (key != "objects" && key != "base") return Error{file + ": unknown top-level field '" + key + "'"};
  if (!doc.contains("base")) return doc["objects"];
  if (!doc["base"].is_string()) return Error{file + ": field 'base': expected a scene file name"};
  std::string name = doc["base"].get<std::string>();
  // The chain holds base names but not the scene the load began with. If a.json has base b.json
  // and b.json has base a.json, b and then a are added, and the second visit to a.json finds b in
  // the chain.
  if (std::find(chain.begin(), chain.end(), name) != chain.end())
    return Error{file + ": base scene " + name + " includes itself"};
  if (chain.size() >= kMaxTemplateDepth) return Error{file + ": base scenes nested more than 32 deep"};
  auto where = dataFilePath(templateDir, name);
  if (!where) return Error{file + ": base scene: " + where.error()};
  const std::string& path = where.value();
  auto baseDoc = readJsonFile(path);
  if (!baseDoc) return Error{file + ": base scene: " + baseDoc.error()};
  chain.push_back(name);
  auto objects = objectsWithBase(baseDoc.value(), path, templateDir, chain);
  chain.pop_back();
  if (!objects) return objects;
  // Entries are merged with their "template" key still unexpanded. An overlay thus changes the
  // base's entry first, and build lays the result onto the template.
  Json merged = std::move(objects.value());
  for (const Json& item : doc["objects"]) {
    Json* match = nullptr;
    if (item.is_object() && item.contains("name"))
      for (Json& mine : merged)
        if (mine.is_object() && mine.contains("name") && mine["name"] == item["name"]) {
          match = &mine;
          break;
        }
    if (match) mergeObject(*match, item);
    else merged.push_back(item);
  }
  return merged;
}

}  // namespace

Status instantiateScene(World& world, const Registry& registry, const Json& doc, const std::string& file,
                        const std::string& templateDir, const std::function<void()>& beforeWake) {
  std::vector<std::string> chain;
  auto objects = objectsWithBase(doc, file, templateDir, chain);
  // Staging hasn't begun, so there is nothing to discard.
  if (!objects) return Error{objects.error()};
  Loader loader{world, registry, file, templateDir};
  world.beginStaging();
  Status result = success();
  for (const Json& o : objects.value()) {
    result = loader.build(o, nullptr, "");
    if (!result) break;
  }
  if (result) result = loader.setFields();
  if (!result) {
    world.discardStaged();
    return result;
  }
  // Runs only when the whole scene has been built, and before it is committed. A caller can remove
  // the old scene here, knowing that no fault in the data can still stop the new one.
  if (beforeWake) beforeWake();
  world.commitStaged();
  return success();
}

}  // namespace engine
