#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/log.h"

namespace {

TEST(Log, LinesFromManyThreadsAreAllKept) {
  engine::Log log;
  log.setEcho(false);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 500; ++i) log.info("thread " + std::to_string(t));
    });
  for (int i = 0; i < 200; ++i) (void)log.countContaining("thread");  // reads meanwhile
  for (auto& t : threads) t.join();
  EXPECT_EQ(log.countContaining("thread "), 2000);
  EXPECT_EQ(log.lines().size(), 2000u);
}

}  // namespace
