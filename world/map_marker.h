#pragma once
// A scene object shown on the minimap: it makes an icon under the map's
// marker group when it starts and removes it when it is destroyed.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace game {

class MapMarker : public engine::Component {
 public:
  static void describe(engine::KindBuilder<MapMarker>& k);

  int32_t number_of_passangers = 5;
  std::string markerSprite;  // a picture name
  float markerSize = 6.5f;
  bool isActive = true;
  engine::Ref<engine::Image> markerImage;

  engine::Vec3 getPosition() const;
  bool isVisible() const;
  void hide();
  void show();
  void setLocalPos(engine::Vec3 position);
  void setOpacity(float alpha);
  engine::Image* MarkerImage() const { return markerImage.get(); }

 protected:
  void start() override;
  void frameStep() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  engine::GameObject* icon() const;
};

}  // namespace game
