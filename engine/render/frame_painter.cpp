#include "engine/render/frame_painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/render/ad_overlay.h"
#include "engine/render/sdl_setup.h"

namespace engine::render {

FramePainter::FramePainter(SDL_Renderer& renderer, PictureLibrary& pictures, Log& log)
    : renderer_(renderer), ui_(renderer, pictures, log) {}

Vec2 FramePainter::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(&renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void FramePainter::paint(World& world, const AdOverlay* overlay) {
  const Vec2 size = outputSize();
  ui_.begin(size);
  // Under an opaque full-output panel neither the world nor the canvases
  // before it would show.
  bool hidden = false;
  const std::vector<GameObject*> order = ui_.visibleDrawOrder(world, &hidden);
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
  SDL_RenderClear(&renderer_);
  if (worldStep_ && !hidden) worldStep_(renderer_, world, size);
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  ui_.drawObjects(order);
  if (overlay) drawAdOverlay(ui_, *overlay);
  ui_.end();
}

uint64_t FramePainter::digest(World& world, const AdOverlay* overlay) {
  if (worldStep_ && (!worldShows_ || worldShows_(world))) return ++forced_;
  uint64_t d = UiDrawer::digest(world, outputSize());
  if (overlay) d ^= (uint64_t{static_cast<uint32_t>(overlay->kind)} << 40 | static_cast<uint32_t>(overlay->secondsLeft)) * 0x9e3779b97f4a7c15ull;
  return d;
}

Result<std::unique_ptr<OffscreenFrame>> OffscreenFrame::make(PictureLibrary& pictures, Log& log) {
  std::unique_ptr<OffscreenFrame> f(new OffscreenFrame);
  f->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!f->surface_) return Error{std::string("cannot make a frame surface: ") + SDL_GetError()};
  f->renderer_ = SDL_CreateSoftwareRenderer(f->surface_);
  if (!f->renderer_) return Error{std::string("cannot make a software renderer: ") + SDL_GetError()};
  f->painter_ = std::make_unique<FramePainter>(*f->renderer_, pictures, log);
  f->painter_->ui().setTargetSurface(f->surface_);
  return f;
}

OffscreenFrame::~OffscreenFrame() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Status OffscreenFrame::save(World& world, const AdOverlay* overlay, const std::string& path) {
  if (auto s = initImageAndText(); !s) return Error{"screenshot " + path + ": " + s.error()};
  painter_->paint(world, overlay);
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, path.c_str()) != 0)
    return Error{"screenshot " + path + ": cannot write the file (" + IMG_GetError() + ")"};
  return success();
}

}  // namespace engine::render
