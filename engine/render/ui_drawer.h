#pragma once
// Draws the UI of a world on any SDL renderer: a window's or a software one
// over a surface (screenshots), through the same code.
//
// Canvas space (1280x720, y up) maps to the renderer's output with the
// Canvas's fit rule (engine/ui/canvas.h). Everything is drawn as triangles
// through the object's full local-to-canvas transform, so rotation and the
// scale of a popping panel apply to images and text alike.
//
// Textures live as long as the drawer: pictures once per name, raw images
// until their version moves on, text until it has not been drawn for a
// while (a running counter would otherwise pile up textures).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/base/ids.h"
#include "engine/math/math.h"
#include "engine/render/blend_fill.h"
#include "engine/render/pictures.h"
#include "engine/ui/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class GameObject;
class Image;
class Label;
class Log;
class RawImage;
class World;
}  // namespace engine

namespace engine::render {

class UiDrawer {
 public:
  UiDrawer(SDL_Renderer& renderer, PictureLibrary& pictures, Log& log);
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  // The surface the renderer draws into, when it is a software renderer's:
  // translucent plain rectangles are then blended on it directly (SDL's own
  // blended fill costs milliseconds a screen). Null: through the renderer.
  void setTargetSurface(SDL_Surface* surface) { target_ = surface; }
  SDL_Surface* targetSurface() const { return target_; }

  // Starts a frame on an output of this many pixels.
  void begin(Vec2 outputSize);
  // Every active object under the world's enabled canvases, in draw order.
  void drawCanvases(World& world);
  // The objects drawCanvases draws: from the last one whose opaque plain
  // image hides the whole output (`hidden` then says that what is drawn
  // before the canvases would not show), else all of them.
  std::vector<GameObject*> visibleDrawOrder(World& world, bool* hidden = nullptr) const;
  // Draws objects of a visibleDrawOrder list.
  void drawObjects(const std::vector<GameObject*>& order);
  // Drops text textures not drawn for a while.
  void end();

  // Plain drawing in canvas space, for overlays drawn over the canvases.
  void fillRect(const UiRect& rect, Vec4 color);
  void text(const UiRect& rect, const std::string& text, float fontSize, Vec4 color, TextAlign align, bool bold);

  const Canvas::Fit& fit() const { return fit_; }
  // The pictures as this renderer's textures, for whatever else draws on it.
  PictureTextures& pictureTextures() { return pictureTextures_; }

  // A digest of everything drawCanvases would draw on an output of this
  // size; equal digests draw the same picture, so a window may skip the
  // redraw.
  static uint64_t digest(World& world, Vec2 outputSize);

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
    SDL_Surface* pixels = nullptr;  // what the texture holds, as RGBA bytes, when kept
  };
  struct RawTexture {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
  };

  // Whether the image on `o` is opaque, plain and covers the whole output.
  bool hidesOutput(const GameObject& o) const;
  // `tint` multiplies the image's colour.
  void drawImage(const Image& image, const glm::mat3& toCanvas, const UiRect& rect, Vec4 tint);
  void drawRawImage(const RawImage& raw, const glm::mat3& toCanvas, const UiRect& rect);
  void drawLabel(const Label& label, const glm::mat3& toCanvas, const UiRect& rect);
  // Triangles of local points (uv taken from where they sit in `uvRect`).
  void drawTriangles(const glm::mat3& toCanvas, const std::vector<Vec2>& points, const std::vector<int>& indices,
                     const UiRect& uvRect, SDL_Texture* texture, Vec4 color);
  Vec2 toWindow(const glm::mat3& toCanvas, Vec2 local) const;
  // `pixels`, when given, are the texture's own, as RGBA bytes: a copy at
  // its size is then blended straight into the target surface.
  void drawQuad(const glm::mat3& toCanvas, const UiRect& quad, const UiRect& uvRect, SDL_Texture* texture, Vec4 color,
                const RgbaPixels* pixels = nullptr);
  // The picture's decoded pixels, when they are RGBA bytes as its texture.
  std::optional<RgbaPixels> picturePixels(const std::string& name);
  SDL_Texture* pictureTexture(const std::string& name);
  // The picture resampled once to a size in output pixels: copying it 1:1 is
  // far cheaper for the software renderer than stretching it every frame.
  const TextTexture* scaledPicture(const std::string& name, int w, int h);
  void drawText(const glm::mat3& toCanvas, const UiRect& rect, const std::string& text, float fontSize, Vec4 color,
                TextAlign align, bool bold);
  TTF_Font* font(int pixels, bool bold);
  const TextTexture* textTexture(const std::string& text, int pixels, bool bold, int wrapPixels, TextAlign align);

  SDL_Renderer& renderer_;
  PictureLibrary& pictures_;
  Log& log_;
  Canvas::Fit fit_;
  Vec2 output_{0.0f};
  SDL_Surface* target_ = nullptr;
  uint64_t frame_ = 0;
  PictureTextures pictureTextures_;
  std::map<uint64_t, RawTexture> rawTextures_;  // by component index and generation
  TTF_Font* fonts_[2] = {nullptr, nullptr};  // regular, bold; resized per text
  bool fontErrorWritten_ = false;
  std::map<std::tuple<std::string, int, bool, int, int>, TextTexture> texts_;
  std::map<std::tuple<std::string, int, int>, TextTexture> scaledPictures_;
};

}  // namespace engine::render
