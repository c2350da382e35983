#pragma once
// What the on-screen controls share: whether a control shows (its image, if
// it has one, is enabled) and the name under which it feeds the input axes.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace engine::controls {

inline bool imageShown(const GameObject& o) {
  const Image* image = o.getComponent<Image>();
  return !image || image->enabled();
}

inline std::string sourceName(const Component& c) { return "control:" + std::to_string(c.id().index); }

}  // namespace engine::controls
