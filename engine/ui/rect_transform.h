#pragma once
// The rectangle of a UI object, laid out inside the rectangle of its parent.
//
//   Canvas space: the 1280x720 reference area, origin at the BOTTOM-LEFT,
//   x right, y up. Local rect spaces are the same way up, with the origin at
//   the object's pivot. Drawing code flips y for the window.
//
//   size        = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot point = the point of the anchor area at fraction `pivot`, plus
//                 anchoredPosition (parent-local canvas units)
//
// Rotation and scale come from the object's Transform, applied about the
// pivot: its local rotation about z (roll, degrees, positive turns
// counterclockwise) and the x and y of its local scale. So a minimap arrow
// turns with transform().setLocalEulerAngles({0, 0, deg}), a marker sets
// itself back upright with transform().setRotation(Quat{1, 0, 0, 0}), and
// a panel pops in by tweening localScale from 0 to 1. The Transform's
// position is not used by UI layout.
//
// The parent rect is that of the nearest ancestor with a RectTransform or a
// Canvas; the object holding a root Canvas always covers the whole canvas
// (its own RectTransform, rotation and scale are ignored). An object without
// a RectTransform covers its parent's rect. With no canvas above, layout is
// against the full reference area.

#include <array>
#include <glm/mat3x3.hpp>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: the bottom-left corner

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 size() const { return {w, h}; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Edges included, so a point on a shared edge hits both neighbours and the
  // draw order decides.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public Component {
 public:
  static void describe(KindBuilder<RectTransform>& k);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  // Relative to the pivot, unscaled.
  UiRect rect() const;
  // Bottom-left, top-left, top-right, bottom-right; relative to the pivot.
  std::array<Vec2, 4> localCorners() const;
  // Sets sizeDelta so that rect() has this size in the current parent.
  void setSize(Vec2 size);
  // The pivot's place in the parent's local rect space.
  Vec2 pivotInParent() const;
};

// Layout of any object under a canvas (or not): works also for objects
// without a RectTransform, as described above.
namespace ui {

// The object's rect in its own local space (origin at its pivot).
UiRect localRect(const GameObject& o);
// Maps the object's local space to canvas space: parent chain, pivot
// placement, rotation and scale.
glm::mat3 localToCanvas(const GameObject& o);
// The four local corners mapped to canvas space, in localCorners() order.
std::array<Vec2, 4> canvasCorners(const GameObject& o);
// The axis-aligned bounds of canvasCorners (the exact rect when nothing on
// the way is rotated).
UiRect canvasRect(const GameObject& o);
// The total turn about z of the object in canvas space, in degrees.
float canvasRotation(const GameObject& o);
// Whether a canvas point lies on the object's (possibly turned) rect. A rect
// scaled to nothing contains no point.
bool containsCanvasPoint(const GameObject& o, Vec2 canvasPoint);

}  // namespace ui
}  // namespace engine
