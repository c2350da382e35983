/*
 * Two caches keyed by picture name, one feeding the other: the library decodes files into
 * surfaces, and the texture cache uploads those surfaces to its own renderer. Both store failures
 * as null entries, so a bad picture costs one attempt and one error line per cache.
 */
#include "engine/render/pictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/data_file.h"
#include "engine/base/log.h"

namespace engine::render {

Result<std::string> PictureLibrary::pathOf(const std::string& name) const {
  return dataFilePath(assetDir_ + "/pictures", name + ".png");
}

PictureLibrary::~PictureLibrary() {
  for (auto& [name, surface] : surfaces_) SDL_FreeSurface(surface);
}

SDL_Surface* PictureLibrary::get(const std::string& name, Log& log) {
  auto it = surfaces_.find(name);
  if (it != surfaces_.end()) return it->second;
  auto path = pathOf(name);
  auto bytes = path ? readDataFile(path.value()) : Result<std::string>(Error{path.error()});
  SDL_Surface* surface = nullptr;
  if (bytes) {
    // The stream reads straight from bytes without copying, so bytes must stay alive until
    // decoding ends. The 1 has SDL_image close the stream whether or not it succeeds.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  }
  if (!surface)
    log.error("Picture '" + name + "' is missing (" + (bytes ? path.value() : bytes.error()) +
              "); it draws as a plain rectangle.");
  surfaces_[name] = surface;
  return surface;
}

}  // namespace engine::render

namespace engine::render {

PictureTextures::~PictureTextures() {
  for (auto& [name, t] : textures_)
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* PictureTextures::get(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* surface = pictures_.get(name, log_)) {
    // The pixels are copied into the texture; the surface stays the library's to free.
    texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else log_.error("Picture '" + name + "' cannot be uploaded: " + SDL_GetError());
  }
  textures_[name] = texture;
  return texture;
}

}  // namespace engine::render
