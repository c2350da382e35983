#pragma once
// A projectile that flies straight ahead and removes itself 0.5 s after it
// touches anything. It harms nothing.

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class BulletMove : public engine::Component {
 public:
  static void describe(engine::KindBuilder<BulletMove>& k);

  engine::Ref<engine::Rigidbody> rb;
  float bulletSpeed = 0.0f;  // metres per second

  void Destroy();

 protected:
  void start() override;
  void onTrigger(engine::GameObject& other) override;
};

}  // namespace game
