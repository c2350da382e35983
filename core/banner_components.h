#pragma once
// Small components beside the ad wrapper: two that hide the banner, and one
// that stretches a full-screen panel over its anchor area.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/registry.h"
#include "engine/ui/rect_transform.h"

namespace game {

class banneradShow : public engine::Component {
 public:
  static void describe(engine::KindBuilder<banneradShow>&) {}

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

class BigBanner : public engine::Component {
 public:
  static void describe(engine::KindBuilder<BigBanner>& k) { k.method("TopBanner", &BigBanner::TopBanner); }
  void TopBanner() {}

 protected:
  void onDisabled() override;
};

class InHouseFullAdSetter : public engine::Component {
 public:
  static void describe(engine::KindBuilder<InHouseFullAdSetter>& k) { k.field("ad", &InHouseFullAdSetter::ad); }
  engine::Ref<engine::RectTransform> ad;

 protected:
  void start() override;
};

// Keeps its object alive across scene loads. Every load of a scene holding
// one adds another kept object: there is no look for an earlier copy.
class DontDestroy : public engine::Component {
 public:
  static void describe(engine::KindBuilder<DontDestroy>&) {}

 protected:
  void start() override { object().keepAcrossLoads(); }
};

}  // namespace game
