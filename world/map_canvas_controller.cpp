/*
 * Drives the radar: wake gathers the child components and the face's radius, and frameStep records
 * the player, moves and sizes the camera, and turns the map or its arrow. Each marker then passes
 * itself to checkIn, which hides it or places its icon relative to the player recorded by
 * frameStep. Until a player has been recorded, checkIn leaves the marker as it is.
 */
#include "world/map_canvas_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/view/camera.h"
#include "world/map_marker.h"

namespace game {

using engine::Engine;
using engine::Vec3;

void MapCanvasController::describe(engine::KindBuilder<MapCanvasController>& k) {
  k.field("radarDistance", &MapCanvasController::radarDistance)
      .field("hideOutOfRadius", &MapCanvasController::hideOutOfRadius)
      .field("useOpacity", &MapCanvasController::useOpacity)
      .field("maxRadarDistance", &MapCanvasController::maxRadarDistance)
      .field("rotateMap", &MapCanvasController::rotateMap)
      .field("scale", &MapCanvasController::scale)
      .field("minimalOpacity", &MapCanvasController::minimalOpacity);
}

MapCanvasController* MapCanvasController::Instance() {
  // The cached reference saves a scene search. A failed search caches nothing, so the next call
  // searches, and logs, again.
  if (MapCanvasController* c = _instance.get()) return c;
  Engine& e = Engine::current();
  auto all = e.world().findAll<MapCanvasController>();
  if (all.empty()) {
    e.log().error("There is no MapCanvasController in the scene: add the map panel to the canvas.");
    return nullptr;
  }
  if (all.size() > 1) {
    e.log().error("You have more than one MapCanvasController in the scene.");
    return nullptr;
  }
  _instance = all.front();
  return all.front();
}

void MapCanvasController::wake() {
  Engine& e = Engine::current();
  Minicam = e.world().find("Minicam");
  mapRect = object().getComponent<engine::RectTransform>();
  innerMap = object().getComponentInChildren<InnerMap>();
  mapArrow = object().getComponentInChildren<MapArrow>();
  markerGroup = object().getComponentInChildren<MarkerGroup>();
  if (!innerMap.get()) e.log().error("InnerMap component is missing from children");
  if (!mapArrow.get()) e.log().error("MapArrow component is missing from children");
  if (!markerGroup.get()) e.log().error("MerkerGroup component is missing. It must be a child of InnerMap");
  // Read once here; checkIn scales every icon position by this stored value, not by the face's
  // current size.
  if (InnerMap* m = innerMap.get()) innerMapRadius = m->getMapRadius();
}

void MapCanvasController::frameStep() {
  engine::GameObject* player = Engine::current().world().findWithTag("Player");
  // Stored even when null, so checkIn and distanceToPlayer do not go on using a player from an
  // earlier frame.
  playerTransform = player;
  if (!player) return;  // nobody to centre on this frame
  const engine::Transform& pt = player->transform();
  if (engine::GameObject* cam = Minicam.get()) {
    Vec3 p = pt.position();
    cam->transform().setPosition(Vec3{p.x, 20.0f, p.z});
    // The picture reaches the face's rim at the radar's range, so that a
    // dot sits on its object: one range for both.
    if (auto* view = cam->getComponent<engine::Camera>(); view && view->orthographic && radarDistance * scale > 0.0f)
      view->orthographicSize = radarDistance * scale;
  }
  float yaw = pt.eulerAngles().y;
  // Either the panel turns by the yaw and the arrow keeps no rotation of its own, or the panel is
  // left alone and the arrow turns the other way: a yaw of 90 gives the arrow -90 about z.
  if (rotateMap) {
    if (engine::RectTransform* r = mapRect.get()) r->object().transform().setLocalEulerAngles(Vec3{0.0f, 0.0f, yaw});
    if (MapArrow* a = mapArrow.get()) a->rotate(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  } else if (MapArrow* a = mapArrow.get()) {
    a->rotate(engine::fromEuler(0.0f, 0.0f, -yaw));
  }
}

// Measures on the ground plane only: an object straight above the player is at distance 0. The
// result is also 0 when there is no player.
float MapCanvasController::distanceToPlayer(Vec3 position) const {
  engine::GameObject* player = playerTransform.get();
  if (!player) return 0.0f;
  Vec3 p = player->transform().position();
  return std::hypot(position.x - p.x, position.z - p.z);
}

void MapCanvasController::checkIn(MapMarker& marker) {
  engine::GameObject* player = playerTransform.get();
  if (!player) return;
  if (!marker.isActive) {
    if (marker.isVisible()) marker.hide();
    return;
  }
  float R = radarDistance * scale;
  float Rmax = maxRadarDistance * scale;
  // A radar of no range can place nothing: hide rather than divide by 0.
  if (!(R > 0.0f)) {
    marker.hide();
    return;
  }
  Vec3 pos = marker.getPosition();
  float d = distanceToPlayer(pos);
  float opacity = 1.0f;
  float shown = d;
  if (d > R) {
    if (hideOutOfRadius || d > Rmax) {
      if (marker.isVisible()) marker.hide();
      return;
    }
    shown = R;
    // Here R < d <= Rmax, so the divisor is above 0. With R 10, Rmax 20 and minimalOpacity 0.3, d
    // 15 gives 0.5, while d 19 gives 0.1 and is raised to 0.3.
    if (useOpacity) opacity = std::max(minimalOpacity, 1.0f - (d - R) / (Rmax - R));
  }
  if (!marker.isVisible()) marker.show();
  Vec3 p = player->transform().position();
  engine::Vec2 dir{pos.x - p.x, pos.z - p.z};
  float len = std::hypot(dir.x, dir.y);
  // A marker at the player's own position has no direction; the zero vector puts its icon at the
  // centre instead of dividing by 0.
  dir = len > 0.00001f ? dir / len : engine::Vec2{0.0f};
  // The radius is cut by a quarter of the icon's size. With radius 100, markerSize 8, R 10 and
  // shown 5, the icon lands 0.5 * 98 = 49 from the centre.
  engine::Vec2 local = dir * (shown / R) * (innerMapRadius - marker.markerSize / 4.0f);
  marker.setLocalPos(Vec3{local.x, local.y, 0.0f});
  marker.setOpacity(opacity);
}

}  // namespace game
