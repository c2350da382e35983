#pragma once
// The game's state that outlives scenes: the static game state, the
// singletons' instance references and the few static fields of components.
// Each folder adds the reset of its own when its kinds register, so that one
// call puts every folder in the program back to its launch state (a fresh
// run, or a test).

namespace game {

// Adding the same reset again does nothing.
void addStaticsReset(void (*reset)());
// Runs every reset added, in the order added.
void resetGameStatics();

}  // namespace game
