#pragma once
// The stand-in for a full-screen ad: a dark sheet over the game with what
// kind of ad it is, a countdown, and a close button. Drawn in canvas space,
// so it sits inside the same letterbox as the UI. Whoever shows it (the
// window) runs the countdown and ends the ad with the service.

#include "engine/math/math.h"
#include "engine/services/ads.h"
#include "engine/ui/rect_transform.h"

namespace engine::render {

class UiDrawer;

struct AdOverlay {
  static constexpr double kSeconds = 5.0;  // how long an ad shows unless closed

  AdKind kind = AdKind::Interstitial;
  int secondsLeft = static_cast<int>(kSeconds);

  // The close button, in canvas space.
  static UiRect closeButton();
  static bool hitsClose(Vec2 canvasPoint) { return closeButton().contains(canvasPoint); }
};

void drawAdOverlay(UiDrawer& drawer, const AdOverlay& overlay);

}  // namespace engine::render
