#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/services/services.h"

namespace {

namespace fs = std::filesystem;

// Whether this process has no child left, finished or not, within `limit`.
bool noChildrenWithin(std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    siginfo_t info{};
    // WNOWAIT looks without reaping, so the opener's own reaping is what counts.
    if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(DesktopLinkOpenerTest, AFinishedOpenerIsReapedWithoutAnotherLink) {
  std::string pattern = (fs::path(::testing::TempDir()) / "opener-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexit 0\n";
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  engine::DesktopLinkOpener opener;
  opener.open("https://example.org/");
  EXPECT_TRUE(noChildrenWithin(std::chrono::seconds(5))) << "the finished opener is left a zombie";

  setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(dir);
}

}  // namespace
