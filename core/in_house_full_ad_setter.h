#pragma once
// Stretches a full-screen panel exactly over its anchor area when it starts.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class InHouseFullAdSetter : public engine::Component {
 public:
  static void describe(engine::KindBuilder<InHouseFullAdSetter>& k);
  engine::Ref<engine::RectTransform> ad;

 protected:
  void start() override {
    if (engine::RectTransform* r = ad.get()) {
      r->anchoredPosition = engine::Vec2{0.0f};
      r->sizeDelta = engine::Vec2{0.0f};
    }
  }
};

}  // namespace game
