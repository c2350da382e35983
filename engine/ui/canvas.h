#pragma once
// A root of UI. Everything under the canvas's object is laid out in the
// fixed 1280x720 reference area (canvas space: origin at the bottom-left,
// y up; see engine/ui/rect_transform.h). The window shows that area scaled
// to fit, keeping its aspect, with bars on the sides or at the top and
// bottom ("fit" with letterbox), so UI never leaves the screen.
//
// Draw order: canvases by sortOrder (higher on top; equal orders in the
// order they were made), then each canvas's hierarchy depth first, so later
// siblings draw over earlier ones and children over their parents. A
// disabled Canvas draws nothing and receives no taps. Only the topmost
// Canvas of a hierarchy counts; a Canvas below another one is ignored.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;
class World;

class Canvas : public Component {
 public:
  static void describe(KindBuilder<Canvas>& k);

  static constexpr float referenceWidth = 1280.0f;
  static constexpr float referenceHeight = 720.0f;

  int32_t sortOrder = 0;

  // How the reference area sits in a window: window pixel = offset +
  // (canvas x, referenceHeight - canvas y) * scale. Window pixels have their
  // origin at the top-left, y down, as windows report them.
  struct Fit {
    float scale = 0.0f;
    Vec2 offset{0.0f};  // width of the left bar, height of the top bar
  };
  static Fit fitTo(Vec2 windowSize);
  // Points on the bars map outside [0, 1280] x [0, 720]; a window with no
  // area maps every point to (-1, -1).
  static Vec2 windowToCanvas(Vec2 windowPixel, Vec2 windowSize);
  static Vec2 canvasToWindow(Vec2 canvasPoint, Vec2 windowSize);
};

namespace ui {

// The Canvas an object is drawn under (the topmost one above or on it), or
// null.
Canvas* canvasOf(const GameObject& o);
// Active objects of every enabled root canvas, in draw order (first drawn
// first), the canvas objects themselves included.
std::vector<GameObject*> drawOrder(World& world);

}  // namespace ui
}  // namespace engine
