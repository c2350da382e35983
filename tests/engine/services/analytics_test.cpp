#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace {

using engine::AnalyticsService;
using engine::AnalyticsStatus;
using nlohmann::json;

std::vector<json> readLines(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("rooster-analytics-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    log_.setEcho(false);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  engine::Log log_;
};

TEST_F(AnalyticsServiceTest, EventsAreAppendedInOrderAsJsonLines) {
  {
    AnalyticsService s;
    s.setLog(&log_);
    s.setFile(file("a.jsonl"));
    s.logEvent("Gameplay", "Gameplay", 6, 1.5);
    s.logEvent("level_up", "", std::nullopt, 2.0);
    s.flush();
    auto lines = readLines(file("a.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (json{{"name", "Gameplay"}, {"parameter", "Gameplay"}, {"value", 6}, {"time", 1.5}}));
    EXPECT_EQ(lines[1], (json{{"name", "level_up"}, {"parameter", nullptr}, {"value", nullptr}, {"time", 2.0}}));
    s.logEvent("EarnCurrency", "earn_virtual_currenty", 300, 3.0);
  }  // the service writes what is still queued as it goes
  auto lines = readLines(file("a.jsonl"));
  ASSERT_EQ(lines.size(), 3u) << "a later session appends";
  EXPECT_EQ(lines[2]["name"], "EarnCurrency");
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(AnalyticsServiceTest, WithoutAFileNothingIsWritten) {
  AnalyticsService s;
  s.logEvent("level_up", "", std::nullopt, 1.0);
  s.flush();
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(AnalyticsServiceTest, AnUnwritableFileIsReportedOnceAndTheCheckSaysSo) {
  AnalyticsService s;
  s.setLog(&log_);
  s.setFile(file("no-such-folder/a.jsonl"));
  for (int i = 0; i < 3; ++i) s.logEvent("level_up", "", std::nullopt, 1.0);
  s.flush();
  EXPECT_EQ(log_.countContaining("Analytics events could not be written to " + file("no-such-folder/a.jsonl")), 1);

  std::promise<AnalyticsStatus> got;
  std::thread::id checkThread;
  s.checkDependencies([&](AnalyticsStatus st) {
    checkThread = std::this_thread::get_id();
    got.set_value(st);
  });
  EXPECT_EQ(got.get_future().get(), AnalyticsStatus::UnavailableCannotWrite);
  EXPECT_NE(checkThread, std::this_thread::get_id()) << "the continuation runs on a worker";
}

}  // namespace
