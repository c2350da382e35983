#include "world/map_marker.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/rect_transform.h"
#include "world/map_canvas_controller.h"

namespace game {

using engine::Engine;

void MapMarker::describe(engine::KindBuilder<MapMarker>& k) {
  k.field("number_of_passangers", &MapMarker::number_of_passangers)
      .field("markerSprite", &MapMarker::markerSprite)
      .field("markerSize", &MapMarker::markerSize)
      .field("isActive", &MapMarker::isActive);
}

void MapMarker::start() {
  Engine& e = Engine::current();
  if (markerSprite.empty()) e.log().error(" Please, specify the marker sprite.");
  MapCanvasController* map = MapCanvasController::Instance();
  if (!map) {
    // No map to show it on: the marked object goes, and no icon is left
    // behind (the icon is made only after this check).
    object().destroy();
    return;
  }
  MarkerGroup* group = map->MarkerGroupComponent();
  engine::GameObject* parent = group ? &group->object() : &map->object();
  engine::GameObject& icon = e.world().createObject("Marker", parent);
  auto* rect = icon.addComponent<engine::RectTransform>();
  auto* image = icon.addComponent<engine::Image>();
  markerImage = image;
  image->sprite = markerSprite;
  icon.transform().setLocalPosition(engine::Vec3{0.0f});
  icon.transform().setLocalScale(engine::Vec3{1.0f});
  rect->anchoredPosition = engine::Vec2{0.0f};
  rect->sizeDelta = engine::Vec2{markerSize, markerSize};
  icon.setActive(false);
}

void MapMarker::frameStep() {
  MapCanvasController* map = MapCanvasController::Instance();
  if (!map) return;
  map->checkIn(*this);
  if (engine::GameObject* i = icon()) i->transform().setRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
}

// The icon lives under the map, not under the marked object: a marker
// switched off (a touched pickup) must not leave its dot behind. The next
// placement shows it again.
void MapMarker::onDisabled() { hide(); }

void MapMarker::onDestroyed() {
  if (engine::GameObject* i = icon()) i->destroy();
}

engine::GameObject* MapMarker::icon() const {
  engine::Image* image = markerImage.get();
  return image ? &image->object() : nullptr;
}

engine::Vec3 MapMarker::getPosition() const { return object().transform().position(); }
bool MapMarker::isVisible() const {
  engine::GameObject* i = icon();
  return i && i->activeSelf();
}
void MapMarker::hide() {
  if (engine::GameObject* i = icon()) i->setActive(false);
}
void MapMarker::show() {
  if (engine::GameObject* i = icon()) i->setActive(true);
}
void MapMarker::setLocalPos(engine::Vec3 position) {
  if (engine::GameObject* i = icon())
    if (auto* r = i->getComponent<engine::RectTransform>()) r->anchoredPosition = engine::Vec2{position.x, position.y};
}
void MapMarker::setOpacity(float alpha) {
  if (engine::Image* image = markerImage.get()) image->color = engine::Vec4{1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace game
