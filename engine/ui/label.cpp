/*
 * Registers the label's fields under the names a scene sets them by; alignment goes in as a plain
 * integer.
 */
#include "engine/ui/label.h"

#include "engine/scene/registry.h"

namespace engine {

void Label::describe(KindBuilder<Label>& k) {
  k.field("text", &Label::text)
      .field("fontSize", &Label::fontSize)
      .field("color", &Label::color)
      .field("alignment", &Label::alignment)
      .field("bold", &Label::bold);
}

}  // namespace engine
