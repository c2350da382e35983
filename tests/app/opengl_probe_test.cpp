// The verdict the window reads from its OpenGL probe child.

#include "app/opengl_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Polls until the probe answers; nullopt if it has not within `limit`.
std::optional<bool> answer(app::OpenGlProbe& probe, std::chrono::seconds limit = std::chrono::seconds(20)) {
  // The deadline is checked after the poll, so the probe is asked at least once even with a limit
  // of zero, and a late answer still counts if that poll finds it.
  const auto end = Clock::now() + limit;
  for (;;) {
    if (std::optional<bool> v = probe.poll()) return v;
    if (Clock::now() > end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(OpenGlProbeTest, OnlyAPlainHardwareLineMovesTheWindow) {
  struct Case {
    const char* name;
    std::vector<std::string> command;
    bool hardware;
  };
  // A true verdict needs the exact word and its line end on standard output: echo writes
  // "hardware\n" and passes, while printf leaves the line end out and gives false. A child that is
  // killed, cannot be started or prints nothing also ends as false, not as an endless nullopt.
  const Case cases[] = {
      {"hardware", {"/bin/sh", "-c", "echo hardware"}, true},
      {"hardware, then errors dropped", {"/bin/sh", "-c", "echo noise >&2; echo hardware"}, true},
      {"emulated", {"/bin/sh", "-c", "echo emulated"}, false},
      {"none", {"/bin/sh", "-c", "echo none"}, false},
      {"more than the word", {"/bin/sh", "-c", "echo hardwareX"}, false},
      {"cut off before the line end", {"/bin/sh", "-c", "printf hardware"}, false},
      {"silent", {"/bin/true"}, false},
      {"killed before a word", {"/bin/sh", "-c", "kill -9 $$"}, false},
      {"no such program", {"/no/such/probe"}, false},
      {"no command", {}, false},
  };
  for (const Case& c : cases) {
    app::OpenGlProbe probe(c.command);
    EXPECT_EQ(answer(probe), std::optional<bool>(c.hardware)) << c.name;
    EXPECT_EQ(probe.poll(), std::optional<bool>(c.hardware)) << c.name << ": the verdict stays";
  }
}

TEST(OpenGlProbeTest, WithoutAProbeTheAnswerIsNoHardwareAtOnce) {
  app::OpenGlProbe none;
  EXPECT_EQ(none.poll(), std::optional<bool>(false));
}

// A probe whose driver hangs must neither hold a frame nor the window's end.
TEST(OpenGlProbeTest, ChildThatNeverAnswersIsStoppedWhenTheWindowGoes) {
  const auto begun = Clock::now();
  {
    // With exec the sleeper replaces the shell, so the probe's direct child is the process that
    // hangs and no grandchild is left behind.
    app::OpenGlProbe probe({"/bin/sh", "-c", "exec sleep 60"});
    EXPECT_EQ(answer(probe, std::chrono::seconds(1)), std::nullopt);
    // The running child goes along with the move; the new owner still reports undecided, not
    // false.
    app::OpenGlProbe moved = std::move(probe);
    EXPECT_EQ(moved.poll(), std::nullopt);
  }
  // The bound lies between the 1 s of polling and the child's 60 s: a destructor that waited for
  // the child to finish would exceed it.
  EXPECT_LT(Clock::now() - begun, std::chrono::seconds(30));
}

}  // namespace
