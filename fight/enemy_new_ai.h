#pragma once
// The opponent rooster: walks to the player's rooster through its agent,
// attacks within reach, is knocked back and loses a share of its bar by level
// when a "Foot" enters its trigger, and when its bar is empty falls, crows
// and wins the fight for the player 5 s later.

#include <cstdint>
#include <string>
#include <vector>

#include "core/audio_script.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class GamePlayFighting;

// Taken off the opponent's bar by one landed kick at a level (single
// precision; levels without an entry take nothing).
float kickDamage(int32_t level);

class EnemyNewAI : public engine::Component {
 public:
  static void describe(engine::KindBuilder<EnemyNewAI>& k);

  static constexpr float kReach = 2.3f;  // metres: attack and hit-reaction range

  engine::ObjectRef target;
  int32_t moveSpeed = 0, rotationSpeed = 0;
  float maxdistance = 0.0f, attackTime = 0.0f, coolDown = 0.0f;
  float m_jumpforce = 0.0f;  // newtons of the knock-back
  engine::ObjectRef myTransform;
  engine::Ref<engine::NavAgent> nav;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> body;
  engine::ObjectRef player;
  std::vector<engine::ObjectRef> particles;
  engine::ObjectRef _gamePlayfighting;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::string> hit;  // clip names; entry 5 lands a kick
  std::string hitclip;
  engine::Ref<AudioScript> mAudioScript;
  engine::ObjectRef bulletPrefbs, bulletSpawnPoint;

  void Setstrings();
  void stoppingdistance();

 protected:
  void wake() override;
  void start() override;
  void frameStep() override;
  void onTrigger(engine::GameObject& other) override;

 private:
  void playClip(const std::string& clip);
  bool hasHitClips();
  void setBools(bool getHit, bool attack, bool ground);
};

}  // namespace game
