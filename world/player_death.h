#pragma once
// The continue offer after a crash: the game stands still while the player
// pays 100 coins to go on or gives up, which ends the level.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class PlayerDeath : public engine::Component {
 public:
  static void describe(engine::KindBuilder<PlayerDeath>& k);

  engine::ObjectRef specialoffer;
  engine::ObjectRef spendmoneybutton;
  engine::ObjectRef watchaddbutton;
  static inline engine::Ref<PlayerDeath> instance;

  void specialofferdialogue();
  void SpendMoney();
  void Death();
  void WatchVideoAdd();
  void newspecialoffer();
  void CompleteMethod(bool completed);

 protected:
  void start() override;
};

}  // namespace game
