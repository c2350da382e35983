#pragma once
// Walks its object round a loop of patrol points at a set speed, waiting a
// random time at each.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class PatrolBehavior : public engine::Component {
 public:
  static void describe(engine::KindBuilder<PatrolBehavior>& k);
  static constexpr float kReachDistance = 0.5f;

  enum class State { MovingToNextPatrolPoint, WaitingForNextMove };

  std::vector<engine::ObjectRef> patrolPoints;  // in visiting order
  float patrolWalkSpeed = 2.0f;                 // units per second
  std::vector<std::string> patrolWalkAnimationList, patrolIdleAnimationList;
  float delayAtPatrolPointMin = 2.0f, delayAtPatrolPointMax = 5.0f;  // seconds
  State patrolBehaviorState = State::MovingToNextPatrolPoint;
  int32_t patrolPointIndex = 0;
  float timeToWaitBeforeNextMove = -1.0f;  // seconds

  // A one-off sound at a point: a new object "Animal Hit" that goes when
  // the clip has played. No clip, or one that cannot be found: nothing.
  void PlayAudioClipAnimalHit(engine::Vec3 position, const std::string& clip, float volume);
  void PlayRandomWalkAnimation() {}
  void PlayRandomIdleAnimation() {}

 protected:
  void start() override;
  void frameStep() override;
};

}  // namespace game
