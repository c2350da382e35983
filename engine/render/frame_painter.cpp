/*
 * Paints a frame in a fixed order and offers a cheap way to tell whether painting it again would
 * change anything. The world step comes first if it is set and not hidden, a black clear stands in
 * when it draws nothing, and the canvases and the ad overlay go on top. The offscreen half owns a
 * surface, a software renderer over it and a painter, built in that order and torn down in
 * reverse. Saving paints through that same painter, then encodes the surface to memory before the
 * file is written.
 */
#include "engine/render/frame_painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/base/data_file.h"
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

// The draw order is worked out before anything is drawn, because computing it also tells whether
// the world is hidden. A hidden world is never rendered: the condition stops before the step is
// called, and the black clear runs instead.
void FramePainter::paint(World& world, const AdOverlay* overlay) {
  const Vec2 size = outputSize();
  ui_.begin(size);
  // Under an opaque full-output panel neither the world nor the canvases
  // before it would show.
  bool hidden = false;
  const std::vector<GameObject*> order = ui_.visibleDrawOrder(world, &hidden);
  if (!(worldStep_ && !hidden && worldStep_(renderer_, world, size, ui_.pictureTextures(), ui_.targetSurface()))) {
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
  }
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  ui_.drawObjects(order);
  if (overlay) drawAdOverlay(ui_, *overlay);
  ui_.end();
}

// While the world shows, the canvases are not looked at: a counter goes up by one per call, so two
// such calls in a row never match. Otherwise the overlay is mixed into the canvas digest, its kind
// placed above bit 40 and the seconds in the low 32 bits. Kind 1 with 5 seconds left gives 2^40 +
// 5 before the multiplication, so a countdown tick changes the digest.
uint64_t FramePainter::digest(World& world, const AdOverlay* overlay) {
  if (worldStep_ && (!worldShows_ || worldShows_(world))) return ++forced_;
  uint64_t d = UiDrawer::digest(world, outputSize());
  if (overlay) d ^= (uint64_t{static_cast<uint32_t>(overlay->kind)} << 40 | static_cast<uint32_t>(overlay->secondsLeft)) * 0x9e3779b97f4a7c15ull;
  return d;
}

Result<std::unique_ptr<OffscreenFrame>> OffscreenFrame::make(PictureLibrary& pictures, Log& log) {
  // Plain new, since the constructor is private and make_unique cannot reach it. On an early
  // return the destructor frees whatever was already made.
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
  // The software renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

namespace {

// A PNG in memory: the encoder writes through a stream that only appends,
// so that the file itself is written once, with every step checked.
Result<std::string> encodePng(SDL_Surface* surface) {
  struct Sink {
    std::string bytes;
    size_t at = 0;
  } sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return Error{std::string("cannot encode the picture (") + SDL_GetError() + ")"};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(static_cast<Sink*>(c->hidden.unknown.data1)->bytes.size()); };
  // The position may move back over bytes already written, or past the end; only a negative target
  // is refused. After 100 bytes, an offset of -20 from the end gives position 80.
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    auto* s = static_cast<Sink*>(c->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->at) : static_cast<Sint64>(s->bytes.size());
    if (base + offset < 0) return -1;
    s->at = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(s->at);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
    auto* s = static_cast<Sink*>(c->hidden.unknown.data1);
    size_t n = size * count;
    // Grows only when the write passes the end: 8 bytes at position 96 of 100 make 104, while 8
    // bytes at position 0 overwrite in place.
    if (s->bytes.size() < s->at + n) s->bytes.resize(s->at + n);
    std::copy_n(static_cast<const char*>(data), n, s->bytes.begin() + static_cast<std::ptrdiff_t>(s->at));
    s->at += n;
    return count;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  // The 1 makes SDL_image close the stream, which frees it through the close callback; sink lives
  // on the stack and outlasts it.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) return Error{std::string("cannot encode the picture (") + IMG_GetError() + ")"};
  return std::move(sink.bytes);
}

}  // namespace

Status OffscreenFrame::save(World& world, const AdOverlay* overlay, const std::string& path) {
  if (auto s = initImageAndText(); !s) return Error{"screenshot " + path + ": " + s.error()};
  painter_->paint(world, overlay);
  // SDL may queue draw calls, so without the flush the surface could still lack part of the frame
  // when it is encoded.
  SDL_RenderFlush(renderer_);
  auto png = encodePng(surface_);
  if (!png) return Error{"screenshot " + path + ": " + png.error()};
  if (auto s = replaceFile(path, png.value()); !s) return Error{"screenshot " + s.error()};
  return success();
}

}  // namespace engine::render
