#pragma once
// Scene files: one JSON document a scene.
//
//   {"objects": [
//     {"name": "Main Camera", "tag": "MainCamera", "active": true, "layer": 0,
//      "position": [0, 1, -10], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//      "components": [{"kind": "AudioScript", "enabled": true, "bgMusic": "music"}],
//      "children": [ ... ]},
//     {"template": "templates/coin.json", "name": "Coin 2", "position": [3, 0, 1],
//      "components": [{"kind": "PowerUpRotation", "rotationSpeed": 50}]}
//   ]}
//
// A component's other keys are its fields, as its kind describes them.
// References name objects by path from the scene's top level ("Canvas/Panel");
// a field whose type is a component takes that component of the object.
// A template is a file holding one object; the entry's own keys replace the
// template's, except "components", whose entries are merged into the
// template's component of the same kind, and "children", whose entries are
// merged (in the same way, all the way down) into the template's child of the
// same name; entries without a match are added.
//
// A scene may name a base scene file ("base": "gameplay.json", relative to
// the template folder): its objects are the base's, each laid over by the
// entry of the same name in "objects" (merged as a template is), followed by
// the entries that match none.
//
// Loading is all or nothing: any fault gives an error naming the file, the
// object path and the field, and no object of the scene is left behind.

#include <cstddef>

// The entry points that take the parsed document are in
// engine/scene/field_readers.h.

namespace engine {

// Deepest nesting of arrays and objects a data file may have.
constexpr size_t kMaxJsonNesting = 128;
// What one load may build: levels of children (templates included), objects,
// and bytes of templates copied into the scene.
constexpr size_t kMaxObjectDepth = 48;
constexpr size_t kMaxObjectsPerLoad = 50000;
constexpr size_t kMaxTemplateBytesPerLoad = 64u << 20;

}  // namespace engine
