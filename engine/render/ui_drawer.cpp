/*
 * Turns a world's UI objects into pixels on one SDL renderer and keeps the textures that takes. A
 * frame runs begin, then drawing, then end: begin sets the fit, output size and frame number that
 * the drawing methods read. Images, raw images and labels all end in drawQuad, which copies or
 * fills upright rectangles and passes turned ones to drawTriangles; partial radial fills go to
 * drawTriangles directly. Cache entries for text, resized pictures and raw images are stamped with
 * the frame they were last used in, and end destroys the stale ones. The digest stands apart: it
 * reads the same objects without drawing or needing a drawer.
 */
#include "engine/render/ui_drawer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/blend_fill.h"
#include "engine/render/pictures.h"
#include "engine/render/sdl_setup.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace engine::render {

namespace {

// Two seconds of frames: long enough that a label flicking between a few
// texts keeps them, short enough that a running counter does not pile up.
constexpr uint64_t kKeepFrames = 120;

// A button that takes no presses shows its own image greyed and half clear.
constexpr Vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

// The index fills the high half and the generation the low half, so a component that reuses an
// index under a new generation gets its own cache entry instead of its predecessor's texture.
uint64_t keyOf(ComponentId id) { return uint64_t{id.index} << 32 | id.generation; }

// Values outside 0 to 1 are clamped, then rounded to the nearest step: 0.5 gives 127.5 and so 128.
// An alpha of 0.999 already becomes 255, and one below about 0.002 becomes 0, which the drawing
// methods skip.
SDL_Color toColor(Vec4 c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Upright and not mirrored: such a quad is a plain screen rectangle.
bool upright(const glm::mat3& toCanvas) {
  // Columns come first in glm, so [0][1] is how far the local x axis leans into y. The lean is
  // measured against the scale, so rounding noise in the matrix does not send a straight quad down
  // the triangle path. A half turn makes both scales negative and fails the test.
  const float sx = toCanvas[0][0], sy = toCanvas[1][1];
  return sx > 0.0f && sy > 0.0f && std::fabs(toCanvas[0][1]) <= 1e-6f * sx && std::fabs(toCanvas[1][0]) <= 1e-6f * sy;
}

// The label holds its alignment as a plain integer; a value matching neither Left nor Right is
// centred.
TextAlign alignOf(int32_t a) {
  switch (a) {
    case static_cast<int32_t>(TextAlign::Left): return TextAlign::Left;
    case static_cast<int32_t>(TextAlign::Right): return TextAlign::Right;
    default: return TextAlign::Center;
  }
}

// Degrees run counter-clockwise from the +x direction with y up, as cos and sin in radialFan
// expect.
float radialStartDegrees(int32_t origin) {
  switch (origin) {
    case static_cast<int32_t>(RadialOrigin::Right): return 0.0f;
    case static_cast<int32_t>(RadialOrigin::Top): return 90.0f;
    case static_cast<int32_t>(RadialOrigin::Left): return 180.0f;
    default: return -90.0f;  // Bottom
  }
}

// A pie over the rect as a triangle fan: the centre, then where rays at the
// swept angles meet the rect's edge. Angles are taken with the rect squashed
// to a square, so the corners sit at 45 degrees and the edges between the
// listed points are exact straight lines.
std::vector<Vec2> radialFan(const UiRect& r, float amount, int32_t origin, bool clockwise) {
  // Offsets below are degrees travelled from the start in the direction of the sweep, so both
  // directions share the same sorting and comparing.
  const float start = radialStartDegrees(origin);
  const float sweep = amount * 360.0f;
  const float dir = clockwise ? -1.0f : 1.0f;
  std::vector<float> offsets{0.0f, sweep};
  for (int k = 0; k < 4; ++k) {
    // How far along the sweep each corner lies. Starting at the top and going clockwise, the upper
    // right corner gives (45 - 90) * -1 + 720 = 765, which wraps to 45. Adding 720 keeps the value
    // positive, since fmod would keep a minus sign. The strict comparisons drop a corner that
    // coincides with an end of the sweep, which is listed already.
    float off = std::fmod((45.0f + 90.0f * k - start) * dir + 720.0f, 360.0f);
    if (off > 0.0f && off < sweep) offsets.push_back(off);
  }
  // The fan joins neighbouring points, so they must be in sweep order. A quarter from the top,
  // clockwise, has offsets 0, 45 and 90: top middle, upper right corner, right middle.
  std::sort(offsets.begin(), offsets.end());
  const Vec2 centre = r.center(), half = r.size() * 0.5f;
  std::vector<Vec2> points{centre};
  for (float off : offsets) {
    float a = glm::radians(start + dir * off);
    Vec2 d{std::cos(a), std::sin(a)};
    // Dividing by the larger component pushes the direction out to the edge of a square reaching 1
    // each way, and half stretches that to the rect. At 45 degrees both components become 1, which
    // is exactly the corner.
    points.push_back(centre + d / std::max(std::fabs(d.x), std::fabs(d.y)) * half);
  }
  return points;
}

// FNV-1a over the bytes of what is drawn.
struct Digest {
  uint64_t h = 14695981039346656037ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the value's raw bytes, so it suits only types without padding or pointers; padding
  // could make equal values differ.
  template <typename T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
  // hashes differently from "a" then "bc".
  void add(const std::string& s) {
    add(s.size());
    bytes(s.data(), s.size());
  }
};

}  // namespace

// The renderer, the picture library and the log are held by reference and must outlive the drawer.
UiDrawer::UiDrawer(SDL_Renderer& renderer, PictureLibrary& pictures, Log& log)
    : renderer_(renderer), pictures_(pictures), log_(log), pictureTextures_(renderer, pictures, log) {}

// Must run while the renderer still exists, because SDL destroys a renderer's textures along with
// it and these pointers would then dangle.
UiDrawer::~UiDrawer() {
  for (auto& [key, raw] : rawTextures_)
    if (raw.texture) SDL_DestroyTexture(raw.texture);
  for (auto& [key, scaled] : scaledPictures_) {
    if (scaled.texture) SDL_DestroyTexture(scaled.texture);
    // SDL_FreeSurface accepts null, which is what an entry without kept pixels holds.
    SDL_FreeSurface(scaled.pixels);
  }
  for (auto& [key, text] : texts_)
    if (text.texture) SDL_DestroyTexture(text.texture);
  // Fonts have to be closed before SDL_ttf shuts down, which the static in initImageAndText does
  // at exit.
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
}

// Call before anything else in a frame. The frame number moves first so that whatever is drawn
// next is stamped as fresh. Blending is the resting state of the renderer's draw mode here:
// drawQuad turns it off for an opaque fill and puts it back.
void UiDrawer::begin(Vec2 outputSize) {
  ++frame_;
  fit_ = Canvas::fitTo(outputSize);
  output_ = outputSize;
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

void UiDrawer::end() {
  // An entry last used in frame 100 survives the end of frame 220 and goes at the end of frame
  // 221. The test is a sum because frame_ - kKeepFrames would wrap around in the first frames. The
  // maps hold bare pointers, so each texture is destroyed before its entry is erased.
  std::erase_if(texts_, [this](auto& entry) {
    if (entry.second.lastFrame + kKeepFrames >= frame_) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  std::erase_if(scaledPictures_, [this](auto& entry) {
    if (entry.second.lastFrame + kKeepFrames >= frame_) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    SDL_FreeSurface(entry.second.pixels);
    return true;
  });
  std::erase_if(rawTextures_, [this](auto& entry) {
    if (entry.second.lastFrame + kKeepFrames >= frame_) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

void UiDrawer::drawCanvases(World& world) { drawObjects(visibleDrawOrder(world)); }

// Depends on the fit and output size of the latest begin, so call it after that.
std::vector<GameObject*> UiDrawer::visibleDrawOrder(World& world, bool* hidden) const {
  std::vector<GameObject*> order = ui::drawOrder(world);
  if (hidden) *hidden = false;
  for (size_t i = order.size(); i-- > 0;)
    if (hidesOutput(*order[i])) {
      // The search runs from the front-most object back, so the first hit hides the most. The
      // covering object itself stays: with five objects and a hit at index 3, objects 3 and 4
      // remain.
      order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i));
      if (hidden) *hidden = true;
      break;
    }
  return order;
}

bool UiDrawer::hidesOutput(const GameObject& o) const {
  // Without a positive scale drawObjects draws nothing, so nothing can hide the output.
  if (fit_.scale <= 0.0f) return false;
  const Image* image = o.getComponent<Image>();
  if (!image || !image->enabled() || !image->sprite.empty() || image->fill() != FillMethod::None) return false;
  if (toColor(image->color).a != 255) return false;
  const glm::mat3 toCanvas = ui::localToCanvas(o);
  if (!upright(toCanvas)) return false;
  const UiRect q = ui::localRect(o);
  // Canvas y runs up and window y down, so the local top edge, q.y + q.h, gives the smaller window
  // y.
  const Vec2 topLeft = toWindow(toCanvas, {q.x, q.y + q.h}), bottomRight = toWindow(toCanvas, {q.x + q.w, q.y});
  return std::round(topLeft.x) <= 0.0f && std::round(topLeft.y) <= 0.0f && std::round(bottomRight.x) >= output_.x &&
         std::round(bottomRight.y) >= output_.y;
}

// An object's components are drawn in the order it holds them, so a later one paints over an
// earlier one on the same object. The transform and rect are worked out once and shared by them.
void UiDrawer::drawObjects(const std::vector<GameObject*>& order) {
  if (fit_.scale <= 0.0f) return;
  for (GameObject* o : order) {
    const glm::mat3 toCanvas = ui::localToCanvas(*o);
    const UiRect rect = ui::localRect(*o);
    const Button* button = o->getComponent<Button>();
    // The tint is passed to images only; raw images and labels on the same object keep their own
    // colours.
    const Vec4 tint = button && button->enabled() && !button->interactable ? kDisabledTint : Vec4{1.0f};
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(c.get())) drawImage(*image, toCanvas, rect, tint);
      else if (auto* raw = dynamic_cast<const RawImage*>(c.get())) drawRawImage(*raw, toCanvas, rect);
      else if (auto* label = dynamic_cast<const Label*>(c.get())) drawLabel(*label, toCanvas, rect);
    }
  }
}

// The identity transform makes the rect's coordinates canvas coordinates. With no texture the
// second rect has no effect on the fill.
void UiDrawer::fillRect(const UiRect& rect, Vec4 color) { drawQuad(glm::mat3(1.0f), rect, rect, nullptr, color); }

void UiDrawer::text(const UiRect& rect, const std::string& text, float fontSize, Vec4 color, TextAlign align,
                    bool bold) {
  drawText(glm::mat3(1.0f), rect, text, fontSize, color, align, bold);
}

// A null texture, as with an empty sprite name, leads to a plain fill in the image's colour. The
// tint multiplies channel by channel, alpha included.
void UiDrawer::drawImage(const Image& image, const glm::mat3& toCanvas, const UiRect& rect, Vec4 tint) {
  const Vec4 color = image.color * tint;
  SDL_Texture* texture = image.sprite.empty() ? nullptr : pictureTexture(image.sprite);
  // The decoded pixels matter only for blending straight into a target surface, so they are not
  // looked up without one.
  std::optional<RgbaPixels> pixels = texture && target_ ? picturePixels(image.sprite) : std::nullopt;
  const float amount = image.fillAmount();
  switch (image.fill()) {
    case FillMethod::None:
      if (texture && upright(toCanvas)) {
        // The same whole pixels drawQuad lands on.
        const Vec2 tl = toWindow(toCanvas, {rect.x, rect.y + rect.h}), br = toWindow(toCanvas, {rect.x + rect.w, rect.y});
        const int w = static_cast<int>(std::round(br.x) - std::round(tl.x));
        const int h = static_cast<int>(std::round(br.y) - std::round(tl.y));
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (w > 0 && h > 0 && (w != tw || h != th))
          if (const TextTexture* scaled = scaledPicture(image.sprite, w, h); scaled && scaled->texture) {
            // Texture and pixels have to change together: drawQuad blends directly only when the
            // pixels have the texture's size. If there is no resized copy, the original stays and
            // is stretched.
            texture = scaled->texture;
            pixels = scaled->pixels ? std::optional<RgbaPixels>(RgbaPixels{static_cast<const uint8_t*>(scaled->pixels->pixels),
                                                                            scaled->pixels->pitch, scaled->w, scaled->h})
                                    : std::nullopt;
          }
      }
      drawQuad(toCanvas, rect, rect, texture, color, pixels ? &*pixels : nullptr);
      return;
    case FillMethod::Horizontal: {
      if (amount <= 0.0f) return;
      UiRect part = rect;
      // Only the quad shrinks; the whole rect still maps the texture, so the picture is uncovered
      // rather than squeezed. With x 100, width 200 and amount 0.25 the part is 50 wide, at x 100
      // from the left or x 250 from the right.
      part.w = rect.w * amount;
      if (image.fillOrigin == static_cast<int32_t>(HorizontalOrigin::Right)) part.x = rect.x + rect.w - part.w;
      drawQuad(toCanvas, part, rect, texture, color, pixels ? &*pixels : nullptr);
      return;
    }
    case FillMethod::Radial: {
      if (amount <= 0.0f) return;
      if (amount >= 1.0f) {
        drawQuad(toCanvas, rect, rect, texture, color);
        return;
      }
      std::vector<Vec2> fan = radialFan(rect, amount, image.fillOrigin, image.fillClockwise);
      std::vector<int> indices;
      // Point 0 is the centre, so n points give n - 2 triangles: four points give 0 1 2 and 0 2 3.
      for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
      drawTriangles(toCanvas, fan, indices, rect, texture, color);
      return;
    }
  }
}

void UiDrawer::drawRawImage(const RawImage& raw, const glm::mat3& toCanvas, const UiRect& rect) {
  if (!raw.hasTexture()) {
    drawQuad(toCanvas, rect, rect, nullptr, raw.color);
    return;
  }
  RawTexture& entry = rawTextures_[keyOf(raw.id())];
  entry.lastFrame = frame_;
  // Pixels are uploaded only when the image's version differs from the one last uploaded, so an
  // unchanged image costs no upload.
  if (!entry.texture || entry.version != raw.version()) {
    int w = 0, h = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    // An SDL texture cannot change its size, so a new size needs a new texture; at the same size
    // the old one is overwritten in place.
    if (entry.texture && (w != raw.width() || h != raw.height())) {
      SDL_DestroyTexture(entry.texture);
      entry.texture = nullptr;
    }
    if (!entry.texture) {
      entry.texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, raw.width(),
                                        raw.height());
      if (!entry.texture) {
        log_.error("RawImage on '" + raw.object().name() + "': cannot make its texture: " + SDL_GetError());
        return;
      }
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(entry.texture, nullptr, raw.pixels().data(), raw.width() * 4);
    entry.version = raw.version();
  }
  UiRect uv = rect;
  if (raw.cropToFill && rect.w > 0.0f && rect.h > 0.0f) {
    // The texture's shape grown to cover the rect, centred on it.
    const float texAspect = static_cast<float>(raw.width()) / static_cast<float>(raw.height());
    // Only the mapping rect grows, and the quad stays as it was. A 200x100 texture on a 100x100
    // rect gets a mapping 200 wide starting 50 to the left, so drawQuad shows u from 0.25 to 0.75.
    if (texAspect > rect.w / rect.h) uv.w = rect.h * texAspect;
    else uv.h = rect.w / texAspect;
    uv.x = rect.x + (rect.w - uv.w) * 0.5f;
    uv.y = rect.y + (rect.h - uv.h) * 0.5f;
  }
  // Points into the image's own buffer without copying it, so it is good only for the call below.
  const RgbaPixels pixels{raw.pixels().data(), raw.width() * 4, raw.width(), raw.height()};
  drawQuad(toCanvas, rect, uv, entry.texture, raw.color, &pixels);
}

void UiDrawer::drawLabel(const Label& label, const glm::mat3& toCanvas, const UiRect& rect) {
  drawText(toCanvas, rect, label.text, label.fontSize, label.color, alignOf(label.alignment), label.bold);
}

void UiDrawer::drawText(const glm::mat3& toCanvas, const UiRect& rect, const std::string& text, float fontSize,
                        Vec4 color, TextAlign align, bool bold) {
  // Written as a negated comparison so that a NaN size is turned away too.
  if (text.empty() || fit_.scale <= 0.0f || !(fontSize > 0.0f)) return;
  // Rendered at the output's pixel size so it stays sharp; the object's own
  // scale and turn then apply to the finished texture.
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize * fit_.scale)));
  // Lines wrap at the rect's width in output pixels, the unit the font is rendered in.
  const int wrap = std::max(1, static_cast<int>(std::lround(rect.w * fit_.scale)));
  const TextTexture* t = textTexture(text, pixels, bold, wrap, align);
  if (!t) return;
  // Back to canvas units, because toWindow multiplies by the scale again. At scale 1.5 a size of
  // 20 renders at 30 pixels; a texture 90 pixels wide becomes 60 units and lands on 90 pixels.
  const float w = t->w / fit_.scale, h = t->h / fit_.scale;
  const float x = align == TextAlign::Left ? rect.x : align == TextAlign::Right ? rect.x + rect.w - w : rect.x + (rect.w - w) * 0.5f;
  // Text taller than the rect sticks out equally above and below; nothing clips it.
  const UiRect quad{x, rect.y + (rect.h - h) * 0.5f, w, h};
  drawQuad(toCanvas, quad, quad, t->texture, color);
}

void UiDrawer::drawQuad(const glm::mat3& toCanvas, const UiRect& q, const UiRect& uvRect, SDL_Texture* texture,
                        Vec4 color, const RgbaPixels* pixels) {
  if (!(q.w > 0.0f) || !(q.h > 0.0f)) return;
  // Upright: a plain rectangle copy, exact to the texel on every renderer
  // (the software renderer's textured triangles sample a little off, which
  // shows on small pictures) and cheaper too.
  if (upright(toCanvas)) {
    const SDL_Color c = toColor(color);
    if (c.a == 0) return;
    const Vec2 topLeft = toWindow(toCanvas, {q.x, q.y + q.h}), bottomRight = toWindow(toCanvas, {q.x + q.w, q.y});
    // On whole pixels: text drawn 1:1 from half a pixel off samples unevenly.
    const SDL_FRect dst{std::round(topLeft.x), std::round(topLeft.y), std::round(bottomRight.x - topLeft.x),
                        std::round(bottomRight.y - topLeft.y)};
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (!texture) {
      // Writing to the surface bypasses the renderer's queue, hence the flush: commands issued
      // earlier but still waiting would otherwise land on top of this fill.
      if (target_ && c.a < 255 && canBlendFill(*target_)) {
        // What the renderer has queued lands first.
        SDL_RenderFlush(&renderer_);
        const SDL_Rect r{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        blendFillRect(*target_, r, c);
        return;
      }
      SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
      // Opaque fills need no blending; the software renderer blends every
      // pixel of a fill otherwise.
      if (c.a == 255) SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(&renderer_, &dst);
      if (c.a == 255) SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
    int tw = 0, th = 0;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, &tw, &th);
    // The part of the texture under the quad, rows from the top.
    const float u0 = (q.x - uvRect.x) / uvRect.w, u1 = (q.x + q.w - uvRect.x) / uvRect.w;
    // Flipped because canvas y runs up and texture rows run down: the lower half of the mapping
    // rect gives v from 0.5 to 1.
    const float v0 = 1.0f - (q.y + q.h - uvRect.y) / uvRect.h, v1 = 1.0f - (q.y - uvRect.y) / uvRect.h;
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    // A thin slice of a partly filled image may round to no texels, so at least one is taken.
    src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    // The direct copy reads memory by address, so the pixels must match the texture in format and
    // size and the source part must lie wholly inside them. Otherwise the renderer does the copy.
    if (pixels && target_ && canBlendCopy(*target_) && format == SDL_PIXELFORMAT_RGBA32 && pixels->w == tw &&
        pixels->h == th && src.x >= 0 && src.y >= 0 && src.x + src.w <= tw && src.y + src.h <= th) {
      SDL_RenderFlush(&renderer_);  // what the renderer has queued lands first
      const RgbaPixels part{pixels->data + static_cast<size_t>(src.y) * pixels->pitch + static_cast<size_t>(src.x) * 4,
                            pixels->pitch, src.w, src.h};
      const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
      if (src.w == to.w && src.h == to.h) {
        blendCopy(*target_, to.x, to.y, part, c);
        return;
      }
      // Only a texture set to nearest sampling is stretched directly. Other scale modes, and
      // stretches that blendCopyStretched turns down, go on to the renderer's copy.
      if (SDL_GetTextureScaleMode(texture, &scaleMode) == 0 && scaleMode == SDL_ScaleModeNearest &&
          blendCopyStretched(*target_, to, part, c))
        return;
    }
    // These settings stay on the texture, and one cached texture may serve objects of different
    // colours, so they are set again before every copy.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(&renderer_, texture, &src, &dst);
    return;
  }
  static const std::vector<int> kIndices{0, 1, 2, 0, 2, 3};
  // A quad turned by a quarter lands axis-aligned, and the renderer's own
  // shortcut for axis-aligned quads ignores a turned texture: a fan around
  // the centre is no quad to it.
  static const std::vector<int> kFanIndices{0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
  // True when the local x axis runs along canvas y, as after a turn of 90 degrees either way.
  const bool quarterTurn = std::fabs(toCanvas[0][0]) <= 1e-6f * std::fabs(toCanvas[0][1]);
  // Corners 0 to 3 go round the quad. The centre is added as point 4, which only kFanIndices uses.
  std::vector<Vec2> corners{q.min(), {q.x + q.w, q.y}, q.max(), {q.x, q.y + q.h}};
  if (quarterTurn) corners.push_back({q.x + q.w * 0.5f, q.y + q.h * 0.5f});
  drawTriangles(toCanvas, corners, quarterTurn ? kFanIndices : kIndices, uvRect, texture, color);
}

// Local point to canvas by the object's transform, then to output pixels with y flipped. At scale
// 1.5 with no offset, canvas point (100, 700) lands on (150, 30), as the canvas is 720 high.
Vec2 UiDrawer::toWindow(const glm::mat3& toCanvas, Vec2 local) const {
  const Vec3 c = toCanvas * Vec3(local, 1.0f);
  return fit_.offset + Vec2{c.x, Canvas::referenceHeight - c.y} * fit_.scale;
}

void UiDrawer::drawTriangles(const glm::mat3& toCanvas, const std::vector<Vec2>& points, const std::vector<int>& indices,
                             const UiRect& uvRect, SDL_Texture* texture, Vec4 color) {
  // The colour travels in each vertex; SDL_RenderGeometry ignores the colour and alpha settings a
  // drawQuad copy left on the texture.
  const SDL_Color c = toColor(color);
  // The mapping rect's size is a divisor below, so it must be positive even when there is no
  // texture.
  if (c.a == 0 || !(uvRect.w > 0.0f) || !(uvRect.h > 0.0f)) return;
  // A panel scaled to nothing covers no pixel.
  if (!(std::fabs(glm::determinant(toCanvas)) > 1e-9f)) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(points.size());
  for (const Vec2& p : points) {
    const Vec2 w = toWindow(toCanvas, p);
    // Texture rows run from the top, canvas y from the bottom.
    vertices.push_back({{w.x, w.y}, c, {(p.x - uvRect.x) / uvRect.w, 1.0f - (p.y - uvRect.y) / uvRect.h}});
  }
  SDL_RenderGeometry(&renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

SDL_Texture* UiDrawer::pictureTexture(const std::string& name) { return pictureTextures_.get(name); }

// Gives a view of the library's surface, not a copy. Any other pixel format yields nothing, and
// the picture is then drawn through the renderer.
std::optional<RgbaPixels> UiDrawer::picturePixels(const std::string& name) {
  SDL_Surface* s = pictures_.get(name, log_);
  if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return std::nullopt;
  return RgbaPixels{static_cast<const uint8_t*>(s->pixels), s->pitch, s->w, s->h};
}

// Each pair of name and size has its own entry. A result may be null or hold a null texture; the
// caller checks for both and falls back to stretching.
const UiDrawer::TextTexture* UiDrawer::scaledPicture(const std::string& name, int w, int h) {
  constexpr int kLargest = 4096;  // beyond this the stretch each frame is the lesser cost
  if (w > kLargest || h > kLargest) return nullptr;
  // The entry exists before the work starts, so a failed resample leaves an empty one behind and
  // is not tried again while the picture keeps being drawn at this size.
  auto [it, made] = scaledPictures_.try_emplace({name, w, h});
  TextTexture& entry = it->second;
  entry.lastFrame = frame_;
  if (!made) return &entry;
  SDL_Surface* source = pictures_.get(name, log_);
  if (!source) return nullptr;
  // SDL's linear stretch needs both surfaces in the same 32-bit format, whatever the picture was
  // decoded to.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (rgba && sized && SDL_SoftStretchLinear(rgba, nullptr, sized, nullptr) == 0) {
    entry.texture = SDL_CreateTextureFromSurface(&renderer_, sized);
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      entry.w = w;
      entry.h = h;
      // Kept for blending straight into a software target; the texture
      // holds the same bytes in the same order.
      Uint32 format = 0;
      SDL_QueryTexture(entry.texture, &format, nullptr, nullptr, nullptr);
      // The swap hands the surface to the entry and leaves sized null, so the free below does
      // nothing to it. In any other format the surface is released there.
      if (format == SDL_PIXELFORMAT_RGBA32) std::swap(entry.pixels, sized);
    }
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(sized);
  return &entry;
}

// One handle per weight serves all sizes, so the size is set on each call and holds only until the
// next call for that weight. A failed open leaves the slot null and a later call tries again, but
// the error is logged once for both weights together.
TTF_Font* UiDrawer::font(int pixels, bool bold) {
  TTF_Font*& f = fonts_[bold ? 1 : 0];
  if (!f) {
    const char* path = bold ? kBoldFont : kRegularFont;
    if (auto s = initImageAndText(); !s) {
      if (!fontErrorWritten_) log_.error("Labels are not drawn: " + s.error());
      fontErrorWritten_ = true;
      return nullptr;
    }
    f = TTF_OpenFont(path, pixels);
    if (!f) {
      if (!fontErrorWritten_) log_.error(std::string("Labels are not drawn: cannot open the font ") + path + " (" + TTF_GetError() + ")");
      fontErrorWritten_ = true;
      return nullptr;
    }
  }
  TTF_SetFontSize(f, pixels);
  return f;
}

const UiDrawer::TextTexture* UiDrawer::textTexture(const std::string& text, int pixels, bool bold, int wrapPixels,
                                                   TextAlign align) {
  // The key holds whatever changes the rendered bitmap. Colour is left out, so one texture serves
  // a label that fades or changes colour.
  auto key = std::make_tuple(text, pixels, bold, wrapPixels, static_cast<int>(align));
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextTexture entry;
    if (TTF_Font* f = font(pixels, bold)) {
      // Wrapped alignment is a setting of the shared font handle, so it must be set before each
      // render.
      TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
      // White, tinted by the label's colour when drawn.
      if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, wrapPixels)) {
        entry.texture = SDL_CreateTextureFromSurface(&renderer_, s);
        entry.w = s->w;
        entry.h = s->h;
        SDL_FreeSurface(s);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      }
    }
    // Kept also when empty (blank text, no font), so it is not retried every frame.
    it = texts_.emplace(std::move(key), entry).first;
  }
  it->second.lastFrame = frame_;
  return it->second.texture ? &it->second : nullptr;
}

// Covers the full draw order, hidden objects included, since a static method has no fit to judge
// covering by. A change behind a covering image therefore also changes the digest.
uint64_t UiDrawer::digest(World& world, Vec2 outputSize) {
  Digest d;
  d.add(outputSize);
  for (GameObject* o : ui::drawOrder(world)) {
    d.add(o->id().index);
    d.add(o->id().generation);
    d.add(ui::localToCanvas(*o));
    d.add(ui::localRect(*o));
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(c.get())) {
        d.add(image->color);
        d.add(image->sprite);
        d.add(image->fillAmount());
        d.add(image->fillMethod);
        d.add(image->fillOrigin);
        d.add(image->fillClockwise);
      } else if (auto* raw = dynamic_cast<const RawImage*>(c.get())) {
        d.add(raw->color);
        // The version stands in for the pixels, which would be costly to hash; drawRawImage relies
        // on the same number to know when to upload.
        d.add(raw->version());
        d.add(raw->cropToFill);
      } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
        d.add(label->text);
        d.add(label->fontSize);
        d.add(label->color);
        d.add(label->alignment);
        d.add(label->bold);
      } else {
        continue;
      }
      d.add(c->id().index);
    }
  }
  return d.h;
}

}  // namespace engine::render
