#pragma once
// The on-screen walking joystick. A drag that starts on its rectangle feeds
// the axes "Horizontal" and "Vertical" (the offset from the centre over the
// radius, inside the unit circle) until the pointer lifts; child 1, when
// there is one, follows the drag as the handle. It feeds nothing while its
// object is off or its face (child 0's image) is hidden, and lets go of the
// axes when it stops.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class Joystick : public Component {
 public:
  static void describe(KindBuilder<Joystick>& k);

  float radius = 80.0f;  // canvas units of a full deflection

  Vec2 value() const { return value_; }

 protected:
  void frameStep() override;
  void onDisabled() override { release(); }

 private:
  bool usable() const;
  void release();
  void feed(Vec2 v);

  bool dragging_ = false;
  bool wasDown_ = false;
  Vec2 value_{0.0f};
};

}  // namespace engine
