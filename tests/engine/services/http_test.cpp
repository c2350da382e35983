#include "engine/services/http.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/local_server.h"

namespace {

using engine::CancelToken;
using engine::HttpLimits;
using engine::httpGet;
using testing_support::LocalServer;

HttpLimits quick() {
  HttpLimits l;
  l.connectTimeoutMs = 1000;
  l.readTimeoutMs = 300;
  l.totalTimeoutMs = 2000;
  l.maxBytes = 1 << 16;
  return l;
}

TEST(HttpGet, AnswersAndFailures) {
  LocalServer server;
  server.serve("/ok", "{\"a\": 1}");
  server.serve("/missing", "not here", "text/plain", 404);
  server.serve("/big", std::string(1 << 17, 'x'), "application/octet-stream");
  server.serveHeld("/held", "late");
  CancelToken none;
  auto ok = httpGet(server.url("/ok"), quick(), none);
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->body, "{\"a\": 1}");
  EXPECT_EQ(ok->contentType, "application/json");

  struct Case {
    std::string url;
    std::string error;
  } cases[] = {
      {server.url("/missing"), "status 404"},
      {server.url("/big"), "larger than 65536 bytes"},
      {server.url("/held"), "stalled"},
      {"file:///etc/passwd", "only http and https"},
      {"ftp://127.0.0.1/x", "only http and https"},
      {"http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/ok", "only http and https"},  // credentials in the address
      {"http://127.0.0.1:1/closed", "could not connect"},
  };
  for (const auto& c : cases) {
    auto r = httpGet(c.url, quick(), none);
    ASSERT_FALSE(r) << c.url;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.url << ": " << r.error();
    EXPECT_EQ(r.error().rfind(c.url, 0), 0u) << "the error names the address: " << r.error();
  }
}

TEST(HttpGet, CancelEndsAStalledRequestAtOnce) {
  LocalServer server;
  server.serveHeld("/held", "late");
  engine::Workers workers;
  HttpLimits patient = quick();
  patient.readTimeoutMs = 20000;
  patient.totalTimeoutMs = 20000;
  auto task = workers.run([&](const CancelToken& c) { return httpGet(server.url("/held"), patient, c); });
  while (server.holding() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(task.done());
  auto before = std::chrono::steady_clock::now();
  task.cancel();
  while (!task.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  ASSERT_FALSE(task.value());
  EXPECT_NE(task.value().error().find("cancelled"), std::string::npos) << task.value().error();
}

TEST(Workers, GoingAwayCancelsWhatStillRuns) {
  LocalServer server;
  server.serveHeld("/held", "late");
  HttpLimits patient = quick();
  patient.readTimeoutMs = 20000;
  patient.totalTimeoutMs = 20000;
  auto before = std::chrono::steady_clock::now();
  {
    engine::Workers workers;
    for (int i = 0; i < 3; ++i)
      workers.run([&](const CancelToken& c) { return httpGet(server.url("/held"), patient, c).ok(); });
    while (server.holding() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

}  // namespace
