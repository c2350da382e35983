/*
 * Paints the ad screen afresh on each call from the overlay's kind and seconds left, and keeps no
 * state, so the countdown moves only when the caller changes secondsLeft.
 */
#include "engine/render/ad_overlay.h"

#include <string>

#include "engine/render/ui_drawer.h"
#include "engine/ui/canvas.h"

namespace engine::render {

// Both the drawing and hitsClose() take this rectangle, so the visible button and its hit area
// cannot drift apart. 100 in from the edge less 72 of size leaves a margin of 28.
UiRect AdOverlay::closeButton() { return {Canvas::referenceWidth - 100.0f, Canvas::referenceHeight - 100.0f, 72.0f, 72.0f}; }

void drawAdOverlay(UiDrawer& d, const AdOverlay& overlay) {
  constexpr float W = Canvas::referenceWidth, H = Canvas::referenceHeight;
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  d.fillRect({0.0f, 0.0f, W, H}, {0.05f, 0.05f, 0.08f, 0.92f});

  // Half of 800 by 400 is taken off the canvas middle, which centres the panel.
  const UiRect panel{W * 0.5f - 400.0f, H * 0.5f - 200.0f, 800.0f, 400.0f};
  d.fillRect(panel, {0.18f, 0.22f, 0.32f, 1.0f});
  d.fillRect({panel.x, panel.y + panel.h - 8.0f, panel.w, 8.0f}, {0.98f, 0.72f, 0.15f, 1.0f});

  const bool rewarded = overlay.kind == AdKind::Rewarded;
  // Kinds other than these two get the general title.
  const std::string title = overlay.kind == AdKind::Rewarded ? "Rewarded ad"
                            : overlay.kind == AdKind::AppOpen ? "App-open ad"
                                                              : "Advertisement";
  d.text({panel.x, panel.y + 250.0f, panel.w, 100.0f}, title, 56.0f, white, TextAlign::Center, true);
  d.text({panel.x + 40.0f, panel.y + 140.0f, panel.w - 80.0f, 90.0f},
         rewarded ? "Watch to the end to get the reward." : "The game carries on after the ad.", 30.0f,
         {0.85f, 0.88f, 0.95f, 1.0f}, TextAlign::Center, false);
  // A countdown that has run past its end, say -1, still reads 0.
  const int left = overlay.secondsLeft < 0 ? 0 : overlay.secondsLeft;
  d.text({panel.x, panel.y + 40.0f, panel.w, 80.0f}, "Ends in " + std::to_string(left) + " s", 40.0f,
         {0.98f, 0.72f, 0.15f, 1.0f}, TextAlign::Center, true);

  const UiRect close = AdOverlay::closeButton();
  d.fillRect(close, {0.85f, 0.2f, 0.2f, 1.0f});
  d.text(close, "X", 44.0f, white, TextAlign::Center, true);
}

}  // namespace engine::render
