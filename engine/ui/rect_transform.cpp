/*
 * Computes UI rects and placements on demand and caches nothing, so a changed anchor or transform
 * shows in the next call. Sizes and matrices both recurse upwards through layoutParent until a
 * root canvas or the top of the hierarchy ends the climb. Corners, bounds and the point test are
 * built from those two.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

constexpr UiRect kFullCanvas{0.0f, 0.0f, Canvas::referenceWidth, Canvas::referenceHeight};

// Objects with neither component are skipped, so their own rotation and scale have no effect on
// the layout below them.
const GameObject* layoutParent(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<RectTransform>() || p->getComponent<Canvas>()) return p;
  return nullptr;
}

bool isRootCanvasObject(const GameObject& o) {
  const Canvas* c = ui::canvasOf(o);
  return c && &c->object() == &o;
}

UiRect parentRectOf(const GameObject& o) {
  const GameObject* p = layoutParent(o);
  return p ? ui::localRect(*p) : kFullCanvas;
}

// The turn about z carried by the local rotation: where it sends the x axis.
float zRotationOf(const GameObject& o) {
  Vec3 x = o.transform().localRotation() * kRight;
  // Both parts are then rounding noise, from which atan2 would give an arbitrary angle.
  if (std::fabs(x.x) < 1e-7f && std::fabs(x.y) < 1e-7f) return 0.0f;  // x turned to face the viewer
  return std::atan2(x.y, x.x);
}

glm::mat3 placementMatrix(Vec2 at, float radians, Vec2 scale) {
  const float c = std::cos(radians), s = std::sin(radians);
  // Columns: the images of x and y, then the translation.
  return glm::mat3(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f, at.x, at.y, 1.0f);
}

}  // namespace

void RectTransform::describe(KindBuilder<RectTransform>& k) {
  k.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

UiRect RectTransform::rect() const {
  // This also ends the recursion through parentRectOf.
  if (isRootCanvasObject(object())) return kFullCanvas;
  // Anchors (0, 0) to (1, 1) in a 400x300 parent with sizeDelta (-20, -20) give 380x280; a centred
  // pivot then puts the bottom-left corner at (-190, -140).
  Vec2 size = (anchorMax - anchorMin) * parentRectOf(object()).size() + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<Vec2, 4> RectTransform::localCorners() const {
  UiRect r = rect();
  return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x + r.w, r.y}};
}

void RectTransform::setSize(Vec2 size) {
  // Solves the size formula of rect() for sizeDelta. The anchors stay, so with spread anchors the
  // size still follows later changes of the parent. On a root canvas object this has no visible
  // effect, as rect() ignores sizeDelta there.
  sizeDelta = size - (anchorMax - anchorMin) * parentRectOf(object()).size();
}

Vec2 RectTransform::pivotInParent() const {
  if (isRootCanvasObject(object())) return Vec2{0.0f};
  UiRect p = parentRectOf(object());
  // The parent's origin is its pivot, so p.min() is often negative. In a 400x300 parent with a
  // centred pivot, both anchors at (1, 1) give (200, 150), and an anchoredPosition of (-10, -10)
  // puts the pivot at (190, 140).
  Vec2 lo = p.min() + anchorMin * p.size();
  Vec2 hi = p.min() + anchorMax * p.size();
  return lo + (hi - lo) * pivot + anchoredPosition;
}

namespace ui {

UiRect localRect(const GameObject& o) {
  if (isRootCanvasObject(o)) return kFullCanvas;
  if (const auto* rt = o.getComponent<RectTransform>()) return rt->rect();
  return parentRectOf(o);
}

glm::mat3 localToCanvas(const GameObject& o) {
  if (isRootCanvasObject(o)) return glm::mat3(1.0f);
  const GameObject* p = layoutParent(o);
  glm::mat3 parent = p ? localToCanvas(*p) : glm::mat3(1.0f);
  const auto* rt = o.getComponent<RectTransform>();
  if (!rt) return parent;
  Vec3 s = o.transform().localScale();
  // The parent matrix stands on the left, so a point goes through this object's own scale, turn
  // and placement before those of its ancestors.
  return parent * placementMatrix(rt->pivotInParent(), zRotationOf(o), Vec2{s.x, s.y});
}

std::array<Vec2, 4> canvasCorners(const GameObject& o) {
  UiRect r = localRect(o);
  glm::mat3 m = localToCanvas(o);
  auto map = [&m](float x, float y) { return Vec2(m * Vec3{x, y, 1.0f}); };
  return {map(r.x, r.y), map(r.x, r.y + r.h), map(r.x + r.w, r.y + r.h), map(r.x + r.w, r.y)};
}

UiRect canvasRect(const GameObject& o) {
  auto c = canvasCorners(o);
  // Starting from a real corner matters: starting from zero would stretch the bounds to the canvas
  // origin.
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float canvasRotation(const GameObject& o) {
  float degrees = 0.0f;
  // Counts turns only where localToCanvas applies them: on objects with a RectTransform below the
  // root canvas.
  for (const GameObject* p = &o; p && !isRootCanvasObject(*p); p = layoutParent(*p))
    if (p->getComponent<RectTransform>()) degrees += glm::degrees(zRotationOf(*p));
  return wrapDegrees(degrees);
}

bool containsCanvasPoint(const GameObject& o, Vec2 canvasPoint) {
  glm::mat3 m = localToCanvas(o);
  // A zero scale on the way makes the matrix impossible to invert. The negated test also turns
  // away a NaN determinant.
  if (!(std::fabs(glm::determinant(m)) > 1e-9f)) return false;
  // Testing in local space keeps a turned rect exact; canvasRect would also take in the empty
  // corners around it.
  Vec2 local = Vec2(glm::inverse(m) * Vec3(canvasPoint, 1.0f));
  return localRect(o).contains(local);
}

}  // namespace ui
}  // namespace engine
