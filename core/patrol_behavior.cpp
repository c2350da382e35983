/*
 * Moves a walker between two states, one state per frame: walking towards the current point, or
 * counting down a wait. Arrival draws the wait, and the index moves on only when that wait has run
 * out, so during a wait it still names the point just reached. Apart from the walk,
 * PlayAudioClipAnimalHit creates a sound object that removes itself through goAfter.
 */
#include "core/patrol_behavior.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/registry.h"

namespace game {

void PatrolBehavior::describe(engine::KindBuilder<PatrolBehavior>& k) {
  k.field("patrolPoints", &PatrolBehavior::patrolPoints)
      .field("patrolWalkSpeed", &PatrolBehavior::patrolWalkSpeed)
      .field("patrolWalkAnimationList", &PatrolBehavior::patrolWalkAnimationList)
      .field("patrolIdleAnimationList", &PatrolBehavior::patrolIdleAnimationList)
      .field("delayAtPatrolPointMin", &PatrolBehavior::delayAtPatrolPointMin)
      .field("delayAtPatrolPointMax", &PatrolBehavior::delayAtPatrolPointMax)
      .method("PlayRandomWalkAnimation", &PatrolBehavior::PlayRandomWalkAnimation)
      .method("PlayRandomIdleAnimation", &PatrolBehavior::PlayRandomIdleAnimation);
}

void PatrolBehavior::start() {
  // These fields are public, so values set before the start are overwritten here. The -1 is not
  // used as a wait, since arrival draws a new time first.
  patrolBehaviorState = State::MovingToNextPatrolPoint;
  patrolPointIndex = 0;
  timeToWaitBeforeNextMove = -1.0f;
}

void PatrolBehavior::frameStep() {
  auto& e = engine::Engine::current();
  // Comes before the check for points, so gravity is also switched on for an object that has
  // nowhere to walk.
  if (auto* body = object().getComponent<engine::Rigidbody>()) body->setUseGravity(true);
  if (patrolPoints.empty()) return;
  const float dt = e.clock().deltaTime();
  if (patrolBehaviorState == State::WaitingForNextMove) {
    timeToWaitBeforeNextMove -= dt;
    if (timeToWaitBeforeNextMove < 0.0f) {
      // Wraps round at the end: with 4 points, index 3 gives (3 + 1) % 4 = 0. Walking begins on
      // the next frame, because this one returns below.
      patrolPointIndex = (patrolPointIndex + 1) % static_cast<int32_t>(patrolPoints.size());
      patrolBehaviorState = State::MovingToNextPatrolPoint;
    }
    return;
  }
  // The list can be changed from outside between frames; an index that no longer fits starts again
  // at the first point.
  if (patrolPointIndex < 0 || patrolPointIndex >= static_cast<int32_t>(patrolPoints.size())) patrolPointIndex = 0;
  engine::GameObject* point = patrolPoints[static_cast<size_t>(patrolPointIndex)].get();
  if (!point) return;
  engine::Transform& t = object().transform();
  // Its squared length is tested next, so the limit of 1e-12 means a distance of one millionth of
  // a unit.
  const engine::Vec3 toPoint = point->transform().position() - t.position();
  // Standing on the point leaves no direction to face: keep the old one.
  if (glm::dot(toPoint, toPoint) > 1e-12f) t.setForward(toPoint);
  // Scaling by the frame time keeps the speed independent of the frame rate: 2 units per second
  // over 0.02 s is a step of 0.04. The distance is measured after the step, so an arrival counts
  // in the same frame.
  t.setPosition(t.position() + t.forward() * (patrolWalkSpeed * dt));
  if (glm::distance(t.position(), point->transform().position()) < kReachDistance) {
    timeToWaitBeforeNextMove = e.random().rangeFloat(delayAtPatrolPointMin, delayAtPatrolPointMax);
    patrolBehaviorState = State::WaitingForNextMove;
  }
}

namespace {
// Takes a reference and not a plain pointer, because the object may be destroyed by other means
// during the wait; then there is nothing left to do.
engine::Routine goAfter(engine::ObjectRef object, double seconds) {
  co_await engine::waitSeconds(seconds);
  if (engine::GameObject* o = object.get()) o->destroy();
}
}  // namespace

void PatrolBehavior::PlayAudioClipAnimalHit(engine::Vec3 position, const std::string& clip, float volume) {
  auto& e = engine::Engine::current();
  if (clip.empty()) return;
  const std::optional<double> length = e.audio().clipLength(clip, e.log());
  // Looked up before the object is created, so a clip that is not found leaves no silent object in
  // the world.
  if (!length) return;
  engine::GameObject& hit = e.world().createObject("Animal Hit");
  hit.transform().setPosition(position);
  auto& source = e.world().addComponent<engine::AudioSource>(hit);
  source.clip = clip;
  source.loop = false;
  source.setVolume(volume);
  source.play();
  // The routine lives on the new object, so it goes even if the walker is switched off.
  source.startRoutine(goAfter(&hit, *length));
}

}  // namespace game
