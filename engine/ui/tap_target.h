#pragma once
// Which button a tap at a canvas point reaches (canvas space: the 1280x720
// area, origin at the bottom-left, y up).
//
// The topmost graphic under the point takes the tap: Images and RawImages
// whose raycastTarget is set, enabled on active objects of enabled canvases,
// in draw order (engine/ui/canvas.h). Labels never take taps. The tap then
// goes to the Button on that graphic's object or its nearest ancestor; if
// that button cannot be clicked, or there is none, the tap reaches nothing:
// a dialog panel over a button therefore blocks it.

#include <string_view>

#include "engine/math/math.h"

namespace engine {

class Button;
class GameObject;
class Graphic;
class World;

namespace ui {

// The topmost tap-catching graphic at the point, or null.
Graphic* topmostGraphicAt(World& world, Vec2 canvasPoint);
// The clickable button the tap at the point reaches, or null.
Button* hitTest(World& world, Vec2 canvasPoint);
// The button on the ACTIVE object of that name (the first such object with
// a button), clickable or not: callers check Button::clickable() to report
// why a scripted tap would do nothing.
Button* findButtonByName(World& world, std::string_view name);

}  // namespace ui
}  // namespace engine
