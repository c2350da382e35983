#pragma once
// A coin pickup worth 20 coins to anything tagged "Player"; it switches
// itself off at the first such contact. Its rotation fields only hold
// values: the pickup does not turn.

#include "core/counter.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class PowerUpRotation : public engine::Component {
 public:
  static void describe(engine::KindBuilder<PowerUpRotation>& k);

  static constexpr int32_t kCoins = 20;

  engine::Ref<Counter> _count;
  float rotationSpeed = 99.0f;
  bool reverse = false;

  void SetRotationSpeed(float speed) { rotationSpeed = speed; }
  void SetReverse(bool value) { reverse = value; }

 protected:
  void start() override;
  void onTrigger(engine::GameObject& other) override;
};

}  // namespace game
