// Preloaded into the game by first_frame: reports, on the pipe it was given,
// the microseconds from the launcher's clock reading just before exec to
// the end of the first SDL_RenderPresent, and a few marks on the way there.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;
struct SDL_Window;

namespace {

int64_t nowMicros() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t{t.tv_sec} * 1000000 + t.tv_nsec / 1000;
}

int64_t start = 0;
int out = -1;

void report(const char* mark) {
  if (out < 0) return;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%s %lld\n", mark, static_cast<long long>(nowMicros() - start));
  if (n > 0 && write(out, line, static_cast<size_t>(n)) < 0) {
    // The launcher is gone; nothing to tell.
  }
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Runs once every library is loaded and relocated, just before main. The
// game's own children (its OpenGL probe) run without the shim.
__attribute__((constructor)) void loaded() {
  const char* t0 = std::getenv("FIRST_FRAME_T0");
  const char* fd = std::getenv("FIRST_FRAME_FD");
  if (!t0 || !fd) return;
  start = std::strtoll(t0, nullptr, 10);
  out = std::atoi(fd);
  fcntl(out, F_SETFD, FD_CLOEXEC);
  unsetenv("LD_PRELOAD");
  unsetenv("FIRST_FRAME_T0");
  unsetenv("FIRST_FRAME_FD");
  report("loaded");
}

}  // namespace

extern "C" int SDL_Init(uint32_t flags) {
  static auto next = real<int (*)(uint32_t)>("SDL_Init");
  report("sdl_init");
  const int rc = next(flags);
  report("sdl_init_done");
  return rc;
}

extern "C" SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, uint32_t flags) {
  static auto next = real<SDL_Window* (*)(const char*, int, int, int, int, uint32_t)>("SDL_CreateWindow");
  SDL_Window* window = next(title, x, y, w, h, flags);
  report("window");
  return window;
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  static bool first = true;
  next(renderer);
  if (first) {
    first = false;
    report("first_frame");
  }
}
