#pragma once
// What a header needs to declare a field reader of its own type:
//
//   template <>
//   struct FieldCodec<Price> {
//     static constexpr const char* expected = "a whole number of coins";
//     static bool read(const SceneValue& v, Price& out, LoadContext& ctx);
//   };
//
// The readers of the basic types are in engine/scene/registry.h; the
// definitions, which see the document, go in .cpp files.

namespace engine {

// One entry of a scene file, opaque here so that component headers stay
// free of the document parser; engine/scene/field_readers.h defines it.
class SceneValue;
// Resolves object paths while a scene loads (engine/scene/registry.h).
struct LoadContext;

// Reading one field value from scene data. Specialised per supported type;
// `read` returns false when the value does not fit.
template <typename T, typename = void>
struct FieldCodec;

}  // namespace engine
