// first_frame: starts a program N times with first_frame_shim preloaded and
// prints, for each start, the milliseconds from just before exec to the end
// of its first presented frame (and the shim's marks on the way), then the
// median and range. The program is killed, with its children, once it has
// shown its frame. Starts are --pause apart (500 ms): an X server whose last
// client has gone resets itself, and a start during that reset waits for it.
//
//   first_frame [--runs N] [--pause MS] [--marks] -- build/release/app/rooster --prefs /tmp/ff.db

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

long long nowMicros() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The marks one start reported, in microseconds; empty when it showed no frame.
std::map<std::string, long long> startOnce(const std::string& shim, char** argv, int timeoutMs) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // so that its children die with it
    // A descriptor number of its own: dup2 onto it clears close-on-exec.
    dup2(fds[1], 100);
    setenv("FIRST_FRAME_FD", "100", 1);
    setenv("LD_PRELOAD", shim.c_str(), 1);
    setenv("FIRST_FRAME_T0", std::to_string(nowMicros()).c_str(), 1);
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  close(fds[1]);
  std::map<std::string, long long> marks;
  std::string got;
  const long long deadline = nowMicros() + timeoutMs * 1000LL;
  while (marks.count("first_frame") == 0) {
    const long long left = (deadline - nowMicros()) / 1000;
    pollfd p{fds[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[256];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = got.find('\n')) != std::string::npos; got.erase(0, end + 1)) {
      std::istringstream line(got.substr(0, end));
      std::string mark;
      long long micros = 0;
      if (line >> mark >> micros) marks[mark] = micros;
    }
  }
  close(fds[0]);
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  if (marks.count("first_frame") == 0) return {};
  return marks;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 20;
  int pauseMs = 500;
  bool showMarks = false;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--pause") == 0 && i + 1 < argc) {
      pauseMs = std::max(0, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--marks") == 0) {
      showMarks = true;
    } else {
      std::fprintf(stderr, "usage: first_frame [--runs N] [--pause MS] [--marks] -- PROGRAM [ARGS...]\n");
      return 2;
    }
  }
  if (i + 1 >= argc) {
    std::fprintf(stderr, "usage: first_frame [--runs N] [--pause MS] [--marks] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string shim = (self.parent_path() / "first_frame_shim.so").string();
  if (ec || !std::filesystem::exists(shim)) {
    std::fprintf(stderr, "first_frame: %s is missing\n", shim.c_str());
    return 1;
  }
  std::vector<double> firsts;
  std::map<std::string, std::vector<double>> all;
  int failed = 0;
  for (int r = 0; r < runs; ++r) {
    if (r > 0) usleep(static_cast<useconds_t>(pauseMs) * 1000);
    auto marks = startOnce(shim, argv + i + 1, 10000);
    if (marks.empty()) {
      ++failed;
      std::printf("start %2d: no frame within 10 s\n", r + 1);
      continue;
    }
    firsts.push_back(marks["first_frame"] / 1000.0);
    std::printf("start %2d: %6.1f ms", r + 1, marks["first_frame"] / 1000.0);
    for (auto& [mark, micros] : marks) {
      all[mark].push_back(micros / 1000.0);
      if (showMarks && mark != "first_frame") std::printf("  %s %.1f", mark.c_str(), micros / 1000.0);
    }
    std::printf("\n");
  }
  if (firsts.empty()) return 1;
  std::printf("first frame over %zu starts: median %.1f ms, range %.1f-%.1f ms\n", firsts.size(), median(firsts),
              *std::min_element(firsts.begin(), firsts.end()), *std::max_element(firsts.begin(), firsts.end()));
  if (showMarks)
    for (auto& [mark, v] : all) std::printf("  %-14s median %.1f ms\n", mark.c_str(), median(v));
  return failed ? 1 : 0;
}
