#pragma once
// The player's car: its trigger collects coins and the roosters standing on
// the road and wins at the destination, a rock it hits opens the continue
// offer, and leaving it brings the walking character back.

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class PlayerCar : public engine::Component {
 public:
  static void describe(engine::KindBuilder<PlayerCar>& k);

  static inline engine::Ref<PlayerCar> instance;
  int32_t count = 0;  // roosters picked up this visit
  engine::ObjectRef player;  // the car itself

  // The object whose child 0 shows the rooster picked up as number `count`;
  // null from 12 on (and below 1).
  static const char* roosterModelFor(int32_t count);

  void carExit();
  void CarMode1();
  void Success();
  void spendcoins();
  void watchad() {}
  void Adcoins();

 protected:
  void start() override;
  void onTrigger(engine::GameObject& other) override;
  void onCollision(engine::GameObject& other) override;

 private:
  void click();
};

}  // namespace game
