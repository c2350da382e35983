#pragma once
// Whether OpenGL here draws on graphics hardware or is only emulated on the
// processor, asked of a child process: making an OpenGL context loads the
// whole driver (a tenth to a third of a second when it is emulated), which
// must not hold the window's first frame.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace app {

// The argument that makes the game's own executable the probe.
inline constexpr const char* kOpenGlProbeArgument = "--opengl-probe";

// Whether an OpenGL renderer is really drawn by the processor (a software
// rasteriser standing in for a graphics card).
bool drawsOnTheProcessor(SDL_Renderer* renderer);

// The probe's own run: prints "hardware" when SDL's accelerated renderer
// draws on the graphics hardware, "emulated" when on the processor and
// "none" when there is none, then ends the process.
[[noreturn]] void runOpenGlProbe();

class OpenGlProbe {
 public:
  // No probe: the verdict is "no hardware" at once.
  OpenGlProbe() = default;
  // Runs `command` (argv, the program by path) with its standard output
  // read for the verdict and its errors dropped.
  explicit OpenGlProbe(const std::vector<std::string>& command);
  // This executable with kOpenGlProbeArgument.
  static OpenGlProbe ofThisGame();
  // A child still out is stopped and reaped.
  ~OpenGlProbe();
  OpenGlProbe(OpenGlProbe&& other) noexcept;
  OpenGlProbe& operator=(OpenGlProbe&& other) noexcept;
  OpenGlProbe(const OpenGlProbe&) = delete;
  OpenGlProbe& operator=(const OpenGlProbe&) = delete;

  // Never waits. True once the child has said "hardware"; false once it
  // said anything else, ended without a word, or could not start; nullopt
  // while it is still out.
  std::optional<bool> poll();

 private:
  void finish(bool hardware);
  void stop();

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string said_;
  std::optional<bool> verdict_ = false;
};

}  // namespace app
