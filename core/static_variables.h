#pragma once
// Game state that lives for the whole run and is never stored. Scenes hand
// these values to each other simply by leaving them in place.

#include <cstdint>
#include <span>

namespace game {

// Each field once: its type, its name and its value at launch. The same
// list declares the fields and fills StaticVariables::fields(), which the
// launch reset, the runner's `static` command and its dump read.
#define ROOSTER_STATIC_VARIABLES(X)                                                       \
  X(int32_t, LevelCounter, 1)      /* level of the two main modes */                      \
  X(int32_t, levelCounter1, 1)     /* level of the car mode */                            \
  X(bool, islevellocked, false)    /* second main mode ("Gameplay 1"); decides when both flags are set */ \
  X(bool, isgameplay2, false)      /* car mode ("Gameplay2") */                           \
  X(int32_t, selectedRooster, 0)   /* 1 to 15 once chosen */                              \
  X(int32_t, selectedBus, 0)                                                              \
  X(int32_t, soldierscount, 0)     /* hint step of the rooster choice */                  \
  X(bool, enemy1attack, false)                                                            \
  X(bool, soundsEnabled, true)                                                            \
  /* Unlock flags: nothing is gated by them; every unlock is there from the start. */    \
  X(bool, isCharacter2, false)                                                            \
  X(bool, isCharacter3, false)                                                            \
  X(bool, isGun, false)                                                                   \
  X(bool, isAttack1, false)                                                               \
  X(bool, isAttack2, false)                                                               \
  X(bool, isCrouch, false)                                                                \
  X(bool, isGameplay2levelUnlock, false)                                                  \
  X(bool, ismode1unlocked, false)                                                         \
  X(bool, ismode2unlocked, false)

struct StaticVariables {
#define ROOSTER_DECLARE_STATIC(type, name, launch) static inline type name = launch;
  ROOSTER_STATIC_VARIABLES(ROOSTER_DECLARE_STATIC)
#undef ROOSTER_DECLARE_STATIC

  // One field of the list: a whole number or a flag.
  struct Field {
    const char* name;
    int32_t* number;  // null for a flag
    bool* flag;       // null for a number
    int32_t launch;   // 0 or 1 for a flag
  };
  // Every field, in the order of the list.
  static std::span<const Field> fields();

  // Clears the per-run values of the rooster choice and the fight only.
  static void reset() {
    soldierscount = 0;
    enemy1attack = false;
  }

  // Every field back to its value at launch (a fresh run, or a test).
  static void restoreLaunchValues();
};

}  // namespace game
