#pragma once
// Decoded pictures by name (assets/pictures/<name>.png), read once. A
// missing or unreadable picture writes one error line naming it and then
// reads as absent, so it draws as a plain rectangle. The decoded surfaces
// do not belong to any renderer: the window and the screenshot share them.

#include <map>
#include <string>

#include "engine/base/result.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Log;
}

namespace engine::render {

class PictureLibrary {
 public:
  explicit PictureLibrary(std::string assetDir) : assetDir_(std::move(assetDir)) {}
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  // <assets>/pictures/<name>.png, or an error for a name that leads elsewhere.
  Result<std::string> pathOf(const std::string& name) const;
  // The picture, or null when it is missing.
  SDL_Surface* get(const std::string& name, Log& log);

 private:
  std::string assetDir_;
  std::map<std::string, SDL_Surface*> surfaces_;
};

// The library's pictures as textures of one renderer, each made on first
// use and kept until this is destroyed, which must come before the
// renderer's end. Drawers keep picture names across frames, never these
// textures.
class PictureTextures {
 public:
  PictureTextures(SDL_Renderer& renderer, PictureLibrary& pictures, Log& log)
      : renderer_(renderer), pictures_(pictures), log_(log) {}
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // Blended by the picture's alpha; null when the picture is missing or
  // cannot be uploaded (one error line).
  SDL_Texture* get(const std::string& name);
  SDL_Renderer& renderer() const { return renderer_; }
  PictureLibrary& library() const { return pictures_; }

 private:
  SDL_Renderer& renderer_;
  PictureLibrary& pictures_;
  Log& log_;
  std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace engine::render
