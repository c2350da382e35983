/*
 * Turns a pointer drag into two axis values. The frame step tracks press, drag and lift; feed()
 * writes both axes and moves the handle, and release() is a feed of zero.
 */
#include "engine/controls/joystick.h"

#include <cmath>

#include "engine/controls/control_input.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

using controls::imageShown;
using controls::sourceName;

void Joystick::describe(KindBuilder<Joystick>& k) { k.field("radius", &Joystick::radius); }

bool Joystick::usable() const {
  GameObject* face = object().childCount() > 0 ? object().child(0) : nullptr;
  return face ? imageShown(*face) : imageShown(object());
}

void Joystick::feed(Vec2 v) {
  value_ = v;
  Input& in = object().world().use<Input>();
  in.setAxisFrom(sourceName(*this), "Horizontal", v.x);
  in.setAxisFrom(sourceName(*this), "Vertical", v.y);
  if (object().childCount() > 1)
    if (auto* handle = object().child(1)->getComponent<RectTransform>()) handle->anchoredPosition = v * radius;
}

void Joystick::release() {
  dragging_ = false;
  if (object().world().system<Input>()) feed(Vec2{0.0f});
}

void Joystick::frameStep() {
  const Input::Pointer& p = object().world().use<Input>().pointer();
  bool pressed = p.down && !wasDown_;
  // Recorded before the early returns, so a pointer already down when the face shows again is no
  // new press.
  wasDown_ = p.down;
  if (!usable()) {
    if (dragging_ || value_ != Vec2{0.0f}) release();
    return;
  }
  if (pressed && ui::containsCanvasPoint(object(), p.position)) dragging_ = true;
  if (!p.down) {
    if (dragging_) release();
    return;
  }
  if (!dragging_) return;
  UiRect r = ui::canvasRect(object());
  // With radius 80, an offset of (120, 160) becomes (1.5, 2), length 2.5, and is cut to (0.6,
  // 0.8); the handle then sits at (48, 64).
  Vec2 offset = (p.position - r.center()) / (radius > 0.0f ? radius : 1.0f);
  float len = glm::length(offset);
  if (len > 1.0f) offset /= len;
  feed(offset);
}

}  // namespace engine
