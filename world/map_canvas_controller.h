#pragma once
// The HUD's minimap: a circular radar view. The controller on the minimap
// panel keeps "Minicam" over the player at height 20, with its view's half
// height at the radar's range (the map picture fills the face), and turns the
// map or its arrow with the player's heading; every MapMarker gets an icon
// placed by its direction and distance from the player.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "world/inner_map.h"
#include "world/map_arrow.h"
#include "world/marker_group.h"

namespace game {

class MapMarker;

class MapCanvasController : public engine::Component {
 public:
  static void describe(engine::KindBuilder<MapCanvasController>& k);

  static inline engine::Ref<MapCanvasController> _instance;
  // The controller of the current scene, found on first request; null (with
  // an error line) when there is none or more than one.
  static MapCanvasController* Instance();

  engine::ObjectRef playerTransform;
  engine::ObjectRef Minicam;
  float radarDistance = 10.0f;
  bool hideOutOfRadius = true;
  bool useOpacity = true;
  float maxRadarDistance = 10.0f;
  bool rotateMap = false;
  float scale = 1.0f;
  float minimalOpacity = 0.3f;
  engine::Ref<engine::RectTransform> mapRect;
  engine::Ref<InnerMap> innerMap;
  engine::Ref<MapArrow> mapArrow;
  engine::Ref<MarkerGroup> markerGroup;
  float innerMapRadius = 0.0f;

  InnerMap* InnerMapComponent() { return innerMap.get(); }
  MarkerGroup* MarkerGroupComponent() { return markerGroup.get(); }

  void checkIn(MapMarker& marker);
  float distanceToPlayer(engine::Vec3 position) const;

 protected:
  void wake() override;
  void frameStep() override;
};

}  // namespace game
