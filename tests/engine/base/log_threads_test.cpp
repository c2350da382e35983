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

// Standard error gets information lines once a frame, and an error at once
// with what came before it, so a crash after an error still shows the lead-up.
TEST(Log, EchoHoldsInformationUntilFlushOrError) {
  testing::internal::CaptureStderr();
  {
    engine::Log log;
    log.info("one");
    log.info("two");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    log.error("bad");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] one\n[info] two\n[error] bad\n");
    testing::internal::CaptureStderr();
    log.info("three");
    log.flushEcho();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] three\n");
    testing::internal::CaptureStderr();
    log.info("last");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] last\n");  // the log's end writes what it held
}

}  // namespace
