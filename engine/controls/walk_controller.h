#pragma once
// Walks its object over the ground from the axes "Horizontal" and "Vertical",
// as a phone's stick: up walks away from the camera. The camera's heading is
// taken when the stick leaves its rest and held while the stick is held, so
// a held direction walks a straight line even while a follow camera swings
// round behind the walker. A camera within kNearlyBehind of the walker's
// own facing counts as right behind it: a follow camera that sits a little
// off its back does not bend the walk at every new push. The walker turns toward its move at most
// `turnSpeed`, and a line cast against `blockingLayers` keeps it out of
// walls (it slides along them). It only runs while its object is on. The
// first active Animator among its children gets the bool "Walk": true while
// it walks, so a figure swings its legs and arms, false at rest.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class WalkController : public Component {
 public:
  static void describe(KindBuilder<WalkController>& k);

  float speed = 5.0f;          // metres per second at full deflection
  float radius = 0.4f;         // how close it may come to a wall, metres
  int32_t blockingLayers = 2;  // layer mask of walls
  float turnSpeed = 360.0f;    // degrees per second

  // The direction of travel for axis values, in the world (unit or zero),
  // against the heading held now (the camera's while the stick rests).
  Vec3 worldDirection(float horizontal, float vertical) const;
  // The ground direction that "up" on the stick walks along now.
  Vec3 heading() const;
  // Whether it walked in the last frame.
  bool moving() const { return moving_; }

 protected:
  void frameStep() override;
  void onDisabled() override {
    held_ = moving_ = false;
    showWalking(false);
  }

 private:
  static constexpr float kNearlyBehind = 15.0f;  // degrees
  Vec3 cameraHeading() const;
  Vec3 pushHeading() const;  // the heading a push from rest takes
  void showWalking(bool walking);

  bool held_ = false;
  bool moving_ = false;
  Vec3 heldForward_{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
