#pragma once
// Ids with a generation: a slot index plus the generation the slot had when
// the id was made. A slot's generation moves on when it is freed, so an id
// kept across frames reads as absent once its target is gone.

#include <cstdint>
#include <functional>

namespace engine {

template <typename Tag>
struct Id {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation: a default id is null

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(Id a, Id b) { return a.index == b.index && a.generation == b.generation; }
};

struct ObjectTag;
struct ComponentTag;
using ObjectId = Id<ObjectTag>;
using ComponentId = Id<ComponentTag>;

}  // namespace engine
