/*
 * Runs the opponent from two entry points that meet in StaticVariables::enemy1attack. onTrigger
 * raises the flag and takes the damage; frameStep answers with animation, knock-back and sound
 * over two frames, then lowers it. wake and start look up the components and the player once. Each
 * frame reads both health bars first, and these decide between idling, fighting and falling. An
 * empty bar of its own schedules Setstrings, which closes the fight as a win.
 */
#include "fight/enemy_new_ai.h"

#include <array>

#include "core/keys.h"
#include "core/scene_steps.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "fight/fight_rooster.h"
#include "fight/game_play_fighting.h"

namespace game {

namespace {

engine::Engine& eng() { return engine::Engine::current(); }

// Index into hit, so the list needs at least 6 clips; hasHitClips checks that before the index is
// used.
constexpr size_t kKickClip = 5;
constexpr double kWinDelay = 5.0;

struct LevelDamage {
  int32_t level;
  float divisor;
};
// Levels 9 and 12 are as the game has always had them (not 1/110, 1/140).
constexpr std::array<LevelDamage, 15> kDamage{{{3, 30.0f}, {4, 60.0f}, {5, 70.0f}, {6, 80.0f}, {7, 90.0f},
                                               {8, 100.0f}, {9, 120.0f}, {10, 130.0f}, {11, 150.0f}, {12, 150.0f},
                                               {13, 160.0f}, {14, 170.0f}, {15, 180.0f}, {16, 190.0f}, {17, 200.0f}}};

}  // namespace

// Looks for an exact level, so levels below 3 or above 17 give 0. At level 3 a kick takes 1/30 of
// a full bar, about 30 kicks in all; at level 17 it takes about 200.
float kickDamage(int32_t level) {
  for (const LevelDamage& d : kDamage)
    if (d.level == level) return 1.0f / d.divisor;
  return 0.0f;
}

void EnemyNewAI::describe(engine::KindBuilder<EnemyNewAI>& k) {
  using E = EnemyNewAI;
  k.field("moveSpeed", &E::moveSpeed)
      .field("rotationSpeed", &E::rotationSpeed)
      .field("m_jumpforce", &E::m_jumpforce)
      .field("particles", &E::particles)
      .field("_gamePlayfighting", &E::_gamePlayfighting)
      .field("hit", &E::hit)
      .field("bulletPrefbs", &E::bulletPrefbs)
      .field("bulletSpawnPoint", &E::bulletSpawnPoint);
  k.method("Setstrings", &E::Setstrings).method("stoppingdistance", &E::stoppingdistance);
}

void EnemyNewAI::wake() {
  // Found by tag once and kept. Ads removes and restores that tag as the player's rooster falls
  // and stands up, so a search made later could come back empty.
  player = eng().world().findWithTag("Player");
  myTransform = &object();
  animator = object().getComponent<engine::Animator>();
  body = object().getComponent<engine::Rigidbody>();
  audioSource = object().getComponent<engine::AudioSource>();
}

void EnemyNewAI::start() {
  mAudioScript = mainCameraAudio();
  if (AudioScript* a = mAudioScript.get()) a->playMusic(-1);
  target = eng().world().findWithTag("Player");
  nav = object().getComponent<engine::NavAgent>();
}

void EnemyNewAI::playClip(const std::string& clip) {
  engine::AudioSource* s = audioSource.get();
  if (!s) {
    eng().log().error("EnemyNewAI: '" + object().name() + "' has no sound source; hit sound skipped.");
    return;
  }
  s->clip = clip;
  s->play();
}

bool EnemyNewAI::hasHitClips() {
  if (hit.size() > kKickClip) return true;
  eng().log().error("EnemyNewAI: 'hit' has " + std::to_string(hit.size()) + " clips, 6 expected; hit sound skipped.");
  return false;
}

void EnemyNewAI::setBools(bool getHit, bool attack, bool ground) {
  engine::Animator* a = animator.get();
  if (!a) return;
  a->setBool("GetHit", getHit);
  a->setBool("Attack", attack);
  a->setBool("Ground", ground);
}

void EnemyNewAI::frameStep() {
  engine::Animator* anim = animator.get();
  engine::GameObject* p = player.get();
  engine::Image* playerBar = p ? healthBar(*p, "EnemyNewAI") : nullptr;
  // With no player, no bar or a fallen player the opponent stands idle, and the rest of the step,
  // its own fall included, waits until the player's bar is above 0.
  if (!playerBar || playerBar->fillAmount() <= 0.0f) {
    setBools(false, false, true);
    return;
  }
  engine::Image* ownBar = healthBar(object(), "EnemyNewAI");
  if (!ownBar) return;
  engine::NavAgent* agent = nav.get();
  engine::Rigidbody* rb = body.get();

  if (ownBar->fillAmount() > 0.0f) {
    const float dt = eng().clock().deltaTime();
    // Second half of a hit. The reach branch below set GetHit on an earlier frame and left the
    // flag up; now the knock-back is applied, both are cleared and the agent walks on.
    if (anim && anim->getBool("GetHit") && StaticVariables::enemy1attack) {
      if (rb) rb->addForce({m_jumpforce, m_jumpforce * 0.5f * dt, 0.0f});
      if (!hit.empty()) {
        // Indexing relies on range leaving out its upper bound; by the same rule the GetHitInt
        // draw below gives 1, 2 or 3.
        hitclip = hit[static_cast<size_t>(eng().random().range(0, static_cast<int32_t>(hit.size())))];
        playClip(hitclip);
      } else {
        // Called only for its error line, as the list is empty here.
        hasHitClips();
      }
      StaticVariables::enemy1attack = false;
      if (anim) anim->setBool("GetHit", false);
      if (agent) agent->resume();
    }
    engine::GameObject* t = target.get();
    if (agent && t) agent->setDestination(t->transform().position());
    // Without a target the distance is set to 3.3, just past the reach of 2.3, so the rooster
    // idles instead of attacking.
    const float d = t ? glm::length(t->transform().position() - object().transform().position()) : kReach + 1.0f;
    // Out of reach the hit flag is left up, so a kick not yet answered gets its reaction once the
    // two are close again.
    if (d > kReach) {
      setBools(false, false, true);
    } else if (StaticVariables::enemy1attack) {
      // First half of a hit: push back, start the reaction and stop the agent. The flag stays up
      // so that the next frame can finish the job.
      if (rb) rb->addForce({m_jumpforce, m_jumpforce * 0.5f, 0.0f});
      if (anim) anim->setBool("GetHit", true);
      if (hasHitClips()) playClip(hit[kKickClip]);
      const int32_t r = eng().random().range(1, 4);
      eng().log().info(std::to_string(r));
      if (anim) anim->setInteger("GetHitInt", r);
      if (agent) agent->stop();
      if (anim) anim->setBool("Ground", false);
    } else {
      if (anim) anim->setBool("GetHit", false);
      stoppingdistance();
    }
  }

  if (ownBar->fillAmount() <= 0.0f) {
    if (anim) {
      anim->setBool("Ground", false);
      anim->setBool("Death", true);
      anim->setBool("Attack", false);
    }
    if (agent) agent->stop();
    // One crow and one pending win, however long it lies there.
    if (!isScheduled("Setstrings")) {
      if (AudioScript* a = mAudioScript.get()) play(a->RoostercrowClickSource);
      schedule("Setstrings", kWinDelay);
    }
  }
}

void EnemyNewAI::stoppingdistance() {
  engine::NavAgent* agent = nav.get();
  // An agent that halts farther away than kReach would strike at the air, so no attack starts; a
  // stopping distance of exactly 2.3 still passes.
  if (!agent || agent->stoppingDistance > kReach) return;
  if (engine::Animator* a = animator.get()) {
    a->setBool("Attack", true);
    a->setBool("Ground", false);
  }
}

void EnemyNewAI::onTrigger(engine::GameObject& other) {
  if (other.tag() != "Foot") return;
  // Raised before the sound and the effect, either of which may be skipped, so the reaction does
  // not depend on them.
  StaticVariables::enemy1attack = true;
  if (hasHitClips()) playClip(hit[kKickClip]);
  if (particles.empty()) {
    eng().log().error("EnemyNewAI: 'particles' is empty; no hit effect.");
  } else {
    const auto i = static_cast<size_t>(eng().random().range(0, static_cast<int32_t>(particles.size())));
    engine::GameObject* effect = particles[i].get();
    // The effect appears at the second child, so the object needs at least two.
    engine::GameObject* at = object().childCount() > 1 ? object().child(1) : nullptr;
    if (effect && at) {
      engine::GameObject& copy = eng().world().copyObject(*effect, at->transform().position(), engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
      // The copied template may be kept inactive, so the copy is switched on here.
      copy.setActive(true);
    } else {
      eng().log().error("EnemyNewAI: particle " + std::to_string(i) + " is gone or '" + object().name() +
                        "' has no second child; no hit effect.");
    }
  }
  // Kicks on an empty bar take nothing more. At level 4 a full bar goes from 1 to about 0.983.
  if (engine::Image* bar = healthBar(object(), "EnemyNewAI"); bar && bar->fillAmount() > 0.0f)
    bar->setFillAmount(bar->fillAmount() - kickDamage(StaticVariables::LevelCounter));
}

void EnemyNewAI::Setstrings() {
  eng().scenes().load("GameOver");
  // Records the win, after which settling turns each chosen opponent's entry into the number 1, so
  // that it no longer counts as chosen.
  eng().prefs().setInt(kLevelSuccessKey, 1);
  settleChosenOpponents(true);
}

}  // namespace game
