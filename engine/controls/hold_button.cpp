/*
 * Compares the pointer with the control's rectangle every frame and writes the axis only when the
 * held state changes.
 */
#include "engine/controls/hold_button.h"

#include "engine/controls/control_input.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

using controls::imageShown;
using controls::sourceName;

void HoldButton::describe(KindBuilder<HoldButton>& k) {
  k.field("axis", &HoldButton::axis).field("value", &HoldButton::value);
}

void HoldButton::set(bool held) {
  if (held == held_) return;
  held_ = held;
  // Letting go writes 0 under this control's own source name, so what other sources feed into the
  // axis stays.
  if (Input* in = object().world().system<Input>()) in->setAxisFrom(sourceName(*this), axis, held ? value : 0.0f);
}

void HoldButton::frameStep() {
  const Input::Pointer& p = object().world().use<Input>().pointer();
  set(imageShown(object()) && p.down && ui::containsCanvasPoint(object(), p.position));
}

}  // namespace engine
