#pragma once
// Decoded pictures by name (assets/pictures/<name>.png), read once. A
// missing or unreadable picture writes one error line naming it and then
// reads as absent, so it draws as a plain rectangle. The decoded surfaces
// do not belong to any renderer: the window and the screenshot share them.

#include <map>
#include <string>

#include "engine/base/result.h"

struct SDL_Surface;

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

}  // namespace engine::render
