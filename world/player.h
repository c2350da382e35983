#pragma once
// The walking character: reacts to the trigger objects it walks into (coins,
// the friend, the dealer, opponent markers, the car key, the car-mode start
// triggers), switches to driving, and wins the first level.

#include <string>

#include "core/audio_script.h"
#include "core/counter.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class MainScript;

// The canvas of the on-screen driving controls.
inline constexpr const char* kCarControlsName = "CarControls";
// The child of "Canvas" that holds the button to get into the car.
inline constexpr size_t kCarEnterChild = 12;

class Player : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Player>& k);

  engine::Ref<Counter> _counter;
  engine::Ref<MainScript> _mainscript;
  engine::Ref<AudioScript> mAudioScript;
  std::string countryname;
  engine::ObjectRef player;
  // Keeps pointing at the component while its object is off (driving).
  static inline engine::Ref<Player> instance;
  // Kept from the start: driving by CarMode switches the joystick off, and
  // a find by name no longer sees it.
  engine::ObjectRef joystick;

  void CarMode();
  void CarMode1();
  void Success();

 protected:
  void start() override;
  void onTrigger(engine::GameObject& other) override;

 private:
  void click();
  void toDriving(bool hideJoystickObject);
};

}  // namespace game
