#pragma once
// Game state that lives for the whole run and is never stored. Scenes hand
// these values to each other simply by leaving them in place.

#include <cstdint>

namespace game {

struct StaticVariables {
  static inline int32_t LevelCounter = 1;   // level of the two main modes
  static inline int32_t levelCounter1 = 1;  // level of the car mode
  static inline bool islevellocked = false;  // second main mode ("Gameplay 1"); decides when both flags are set
  static inline bool isgameplay2 = false;    // car mode ("Gameplay2")
  static inline int32_t selectedRooster = 0;  // 1 to 15 once chosen
  static inline int32_t selectedBus = 0;
  static inline int32_t soldierscount = 0;  // hint step of the rooster choice
  static inline bool enemy1attack = false;
  static inline bool soundsEnabled = true;
  // Unlock flags: nothing is gated by them; every unlock is there from the start.
  static inline bool isCharacter2 = false;
  static inline bool isCharacter3 = false;
  static inline bool isGun = false;
  static inline bool isAttack1 = false;
  static inline bool isAttack2 = false;
  static inline bool isCrouch = false;
  static inline bool isGameplay2levelUnlock = false;
  static inline bool ismode1unlocked = false;
  static inline bool ismode2unlocked = false;

  // Clears the per-run values of the rooster choice and the fight only.
  static void reset() {
    soldierscount = 0;
    enemy1attack = false;
  }

  // Every field back to its value at launch (a fresh run, or a test).
  static void restoreLaunchValues() {
    LevelCounter = 1;
    levelCounter1 = 1;
    islevellocked = false;
    isgameplay2 = false;
    selectedRooster = 0;
    selectedBus = 0;
    soldierscount = 0;
    enemy1attack = false;
    soundsEnabled = true;
    isCharacter2 = isCharacter3 = isGun = isAttack1 = isAttack2 = isCrouch = false;
    isGameplay2levelUnlock = ismode1unlocked = ismode2unlocked = false;
  }
};

}  // namespace game
