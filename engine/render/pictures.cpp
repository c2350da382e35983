#include "engine/render/pictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/log.h"

namespace engine::render {

PictureLibrary::~PictureLibrary() {
  for (auto& [name, surface] : surfaces_) SDL_FreeSurface(surface);
}

SDL_Surface* PictureLibrary::get(const std::string& name, Log& log) {
  auto it = surfaces_.find(name);
  if (it != surfaces_.end()) return it->second;
  const std::string path = pathOf(name);
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface)
    log.error("Picture '" + name + "' is missing (" + path + "); it draws as a plain rectangle.");
  surfaces_[name] = surface;
  return surface;
}

}  // namespace engine::render
