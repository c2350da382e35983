#include "engine/render/sdl_setup.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <string>

namespace engine::render {

namespace {
// Shut down at exit, after every drawer (and so every font) is gone.
struct ImageAndText {
  std::string error;
  ImageAndText() {
    if (TTF_Init() != 0) {
      error = std::string("cannot start text rendering: ") + TTF_GetError();
      return;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) error = std::string("cannot start PNG support: ") + IMG_GetError();
  }
  ~ImageAndText() {
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
  }
};
}  // namespace

Status initImageAndText() {
  static ImageAndText state;
  if (!state.error.empty()) return Error{state.error};
  return success();
}

}  // namespace engine::render
