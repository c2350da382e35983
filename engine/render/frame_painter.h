#pragma once
// One frame of the game on an SDL renderer: clear, the world view, the
// canvases, then the ad overlay when one shows. The window and the
// screenshot both paint through this, on different renderers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/result.h"
#include "engine/math/math.h"
#include "engine/render/ui_drawer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Log;
class World;
}  // namespace engine

namespace engine::render {

struct AdOverlay;

class FramePainter {
 public:
  // Draws the 3-D world view over the whole output, under the canvases, with
  // the pictures as textures of this renderer; `target` is the surface the
  // renderer draws into, when known. It returns false, having drawn nothing
  // on the output, when there is no view: the painter then clears it.
  using WorldStep = std::function<bool(SDL_Renderer& renderer, World& world, Vec2 outputSize, PictureTextures& pictures,
                                       SDL_Surface* target)>;
  // Whether the world view draws anything now (say, there is an active
  // camera). While it does not, a frame whose canvases are unchanged is not
  // painted again; while it does, or with no such test, every frame is.
  using WorldShows = std::function<bool(World& world)>;

  FramePainter(SDL_Renderer& renderer, PictureLibrary& pictures, Log& log);

  void setWorldStep(WorldStep step, WorldShows shows = {}) {
    worldStep_ = std::move(step);
    worldShows_ = std::move(shows);
  }
  bool hasWorldStep() const { return static_cast<bool>(worldStep_); }

  // Draws the whole frame; presenting it is the caller's business.
  void paint(World& world, const AdOverlay* overlay);
  // Equal digests paint the same frame. The world view is opaque to this:
  // while it shows, every digest differs.
  uint64_t digest(World& world, const AdOverlay* overlay);

  Vec2 outputSize() const;
  UiDrawer& ui() { return ui_; }

 private:
  SDL_Renderer& renderer_;
  UiDrawer ui_;
  WorldStep worldStep_;
  WorldShows worldShows_;
  uint64_t forced_ = 0;
};

// A 1280x720 frame drawn by the software renderer into a surface, so a
// screenshot needs no display.
class OffscreenFrame {
 public:
  static constexpr int kWidth = 1280, kHeight = 720;

  static Result<std::unique_ptr<OffscreenFrame>> make(PictureLibrary& pictures, Log& log);
  ~OffscreenFrame();

  FramePainter& painter() { return *painter_; }
  SDL_Surface* surface() { return surface_; }
  SDL_Renderer* renderer() { return renderer_; }
  // Paints the frame and writes it as a PNG; the error names the file.
  Status save(World& world, const AdOverlay* overlay, const std::string& path);

 private:
  OffscreenFrame() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FramePainter> painter_;
};

}  // namespace engine::render
