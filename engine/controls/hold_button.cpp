#include "engine/controls/hold_button.h"

#include "engine/controls/control_input.h"
#include "engine/engine.h"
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
  if (Engine* e = Engine::currentOrNull()) e->input().setAxisFrom(sourceName(*this), axis, held ? value : 0.0f);
}

void HoldButton::frameStep() {
  const Input::Pointer& p = Engine::current().input().pointer();
  set(imageShown(object()) && p.down && ui::containsCanvasPoint(object(), p.position));
}

}  // namespace engine
