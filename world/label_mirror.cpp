/*
 * Copies the source label's text onto the Label of its own object, on enabling and at each frame
 * step.
 */
#include "world/label_mirror.h"

#include "engine/scene/registry.h"

namespace game {

void LabelMirror::describe(engine::KindBuilder<LabelMirror>& k) { k.field("source", &LabelMirror::source); }

void LabelMirror::copy() {
  const engine::Label* from = source.get();
  engine::Label* to = object().getComponent<engine::Label>();
  if (from && to && to != from) to->text = from->text;
}

}  // namespace game
