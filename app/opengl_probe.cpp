/*
 * Runs a child process that prints one word about the OpenGL renderer, and reads that word through
 * a pipe without blocking. The constructor starts the child, poll() gathers its output until
 * finish() settles the verdict, and stop() ends and reaps a child that is still there. A pid_ or
 * fd_ of -1 means that nothing is owned, and verdict_ is empty only while the answer is awaited.
 */
#include "app/opengl_probe.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

extern char** environ;

namespace app {

bool drawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The prefix takes in SDL's "opengl" as well as its "opengles2"; with another backend there is
  // no GL renderer to ask for its name.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(0x1F01);  // the GL renderer's name
  if (!name) return false;
  std::string n(reinterpret_cast<const char*>(name));
  return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
         n.find("Software") != std::string::npos;
}

void runOpenGlProbe() {
  const char* verdict = "none";
  if (SDL_Init(SDL_INIT_VIDEO) == 0)
    if (SDL_Window* window = SDL_CreateWindow("Rooster", 0, 0, 1, 1, SDL_WINDOW_HIDDEN))
      if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED))
        verdict = drawsOnTheProcessor(renderer) ? "emulated" : "hardware";
  std::printf("%s\n", verdict);
  // Needed because _exit() does not flush stdio, and output to a pipe is buffered.
  std::fflush(stdout);
  // The answer is out; the driver's teardown would only keep the window
  // waiting for the end of the child.
  _exit(0);
}

OpenGlProbe::OpenGlProbe(const std::vector<std::string>& command) {
  int fds[2];
  if (command.empty() || pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or read() would never report the end of output
  // when the child dies without a word.
  close(fds[1]);
  if (failed != 0) {
    close(fds[0]);
    return;
  }
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  fd_ = fds[0];
  // Cleared only once the child runs; each early return above leaves the default false, which
  // poll() reports at once.
  verdict_.reset();
}

OpenGlProbe OpenGlProbe::ofThisGame() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return OpenGlProbe();
  return OpenGlProbe({self.string(), kOpenGlProbeArgument});
}

OpenGlProbe::~OpenGlProbe() { stop(); }

// The source is left with -1 in both handles, so its destructor neither closes the pipe nor kills
// the child that now belongs here.
OpenGlProbe::OpenGlProbe(OpenGlProbe&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      said_(std::move(other.said_)),
      verdict_(std::exchange(other.verdict_, false)) {}

OpenGlProbe& OpenGlProbe::operator=(OpenGlProbe&& other) noexcept {
  if (this != &other) {
    stop();
    pid_ = std::exchange(other.pid_, -1);
    fd_ = std::exchange(other.fd_, -1);
    said_ = std::move(other.said_);
    verdict_ = std::exchange(other.verdict_, false);
  }
  return *this;
}

std::optional<bool> OpenGlProbe::poll() {
  if (verdict_) return verdict_;
  char buffer[64];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      said_.append(buffer, static_cast<size_t>(n));
      // A verdict is one short line; anything longer is no verdict.
      if (said_.find('\n') != std::string::npos || said_.size() > sizeof buffer) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
    break;  // the end of its output, or a broken pipe
  }
  // The whole text must match, so "emulated", "none", an empty output and a "hardware" cut off
  // before its newline all give false.
  finish(said_ == "hardware\n");
  return verdict_;
}

void OpenGlProbe::finish(bool hardware) {
  verdict_ = hardware;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // Reaped now if it has ended; otherwise when this goes.
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
}

void OpenGlProbe::stop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    // Zero means still running. A child that has ended is reaped by this very call, so it must not
    // be signalled afterwards; a killed one needs the blocking wait to leave no zombie.
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
}

}  // namespace app
