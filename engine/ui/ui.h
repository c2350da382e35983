#pragma once
// Connects the UI to the engine loop: taps queued on the input (by object
// or at a canvas point) click buttons during the tick's tap phase. The app
// and tests call installUi once per Engine.

namespace engine {

class Engine;

// A tap on an object clicks that object's button (an error line when the
// object is gone or has none); a tap at a point clicks what the hit test
// finds, if anything.
void installUi(Engine& engine);

}  // namespace engine
