#pragma once
// The player's fighting rooster: watches its own bar at each physics step,
// falls when it is empty and 3 s later opens the continue offer (pay 100
// coins to stand up with half a bar, or give up) or loses the fight.

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class Ads : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Ads>& k);

  static constexpr int32_t kContinuePrice = 100;

  engine::Ref<engine::Animator> m_Anim;
  engine::ObjectRef gameplaybuttons;
  engine::ObjectRef watchaddbutton;
  engine::ObjectRef specialoffer;
  engine::ObjectRef spendmoneybutton;

  void SpendMoney();
  void WatchVideoAdd();
  void Fail();
  void specialofferdialogue();
  void Life();

 protected:
  void start() override;
  void physicsStep() override;

 private:
  void fall();
  void standUp(bool fromLife);
  void setActive(const engine::ObjectRef& ref, bool on, const char* field);
};

}  // namespace game
