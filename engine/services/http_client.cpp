// The HTTP module: transfers on the packaged HTTP(S) client, behind one entry point.

#include <httplib.h>

#include <chrono>

#include "engine/services/http_module.h"

namespace engine {

namespace {

// Performs one blocking GET. The client's callbacks judge the headers, collect the body and decide
// whether to go on; the reason for an early end is left in `stop`, and the code after the transfer
// turns it into the error.
Result<HttpResponse> get(const std::string& url, const std::string& origin, const std::string& target,
                         const HttpLimits& limits, const CancelToken& cancelToken) {
  auto fail = [&](const std::string& why) { return Error{url + ": " + why}; };
  auto& cancel = const_cast<CancelToken&>(cancelToken);
  httplib::Client client(origin);
  if (!client.is_valid()) return fail("not a usable address");
  auto ms = [](int v) { return std::chrono::milliseconds(v); };
  client.set_connection_timeout(ms(limits.connectTimeoutMs));
  client.set_read_timeout(ms(limits.readTimeoutMs));
  client.set_write_timeout(ms(limits.connectTimeoutMs));
  client.set_follow_location(true);
  client.set_keep_alive(false);
  // Lets another thread break a blocked call. The hook refers to the local client, so it must be
  // cleared before this function returns; the return above comes before it is set.
  cancel.setHook([&client] { client.stop(); });

  auto deadline = std::chrono::steady_clock::now() + ms(limits.totalTimeoutMs);
  HttpResponse out;
  int status = 0;
  std::string stop;  // why the transfer was ended early
  // Tested only when the client calls back. During silence, the connection and read timeouts are
  // what bound the wait.
  auto keepGoing = [&]() {
    if (cancel.cancelled()) stop = "cancelled";
    else if (std::chrono::steady_clock::now() > deadline) stop = "took longer than " + std::to_string(limits.totalTimeoutMs) + " ms";
    return stop.empty();
  };
  auto result = client.Get(
      target, httplib::Headers{},
      [&](const httplib::Response& r) {
        status = r.status;
        // Redirects are followed by the client; anything else but 2xx ends here.
        if (r.status < 200 || r.status > 299) return false;
        out.contentType = r.get_header_value("Content-Type");
        if (r.has_header("Content-Length")) {
          // Refuses an oversized body before reading any of it. The header may be absent or wrong,
          // so the bytes received are counted as well.
          auto announced = std::strtoull(r.get_header_value("Content-Length").c_str(), nullptr, 10);
          if (announced > limits.maxBytes) {
            stop = "larger than " + std::to_string(limits.maxBytes) + " bytes";
            return false;
          }
        }
        return keepGoing();
      },
      [&](const char* data, size_t length) {
        // Tested before appending, so the body never exceeds the limit. With a limit of 1048576
        // and 1048000 bytes held, a piece of 576 still fits and one of 577 is refused.
        if (out.body.size() + length > limits.maxBytes) {
          stop = "larger than " + std::to_string(limits.maxBytes) + " bytes";
          return false;
        }
        out.body.append(data, length);
        return keepGoing();
      },
      [&](uint64_t, uint64_t) { return keepGoing(); });
  cancel.clearHook();

  // Comes first because a callback returning false also makes the client report a failure, with a
  // less exact reason. The status comes next for the same reason; 0 means no final answer reached
  // the header callback.
  if (!stop.empty()) return fail(stop);
  if (status != 0 && (status < 200 || status > 299)) return fail("the server answered with status " + std::to_string(status));
  if (!result) {
    // A cancel while connecting may fail the request before any callback has run, so `stop` can
    // still be empty here.
    if (cancel.cancelled()) return fail("cancelled");
    switch (result.error()) {
      case httplib::Error::Connection: return fail("could not connect");
      case httplib::Error::ConnectionTimeout: return fail("connecting took longer than " + std::to_string(limits.connectTimeoutMs) + " ms");
      case httplib::Error::Read: return fail("the answer stalled or broke off");
      case httplib::Error::SSLConnection:
      case httplib::Error::SSLServerVerification: return fail("the secure connection failed");
      default: return fail("the request failed (" + httplib::to_string(result.error()) + ")");
    }
  }
  return out;
}

}  // namespace

}  // namespace engine

// C linkage keeps the symbol name unmangled, so it can be looked up by the text in kHttpModule.
// The static object stays valid after the return.
extern "C" __attribute__((visibility("default"))) const void* rooster_http_module() {
  static const engine::HttpModule module{engine::kHttpModule.stamp(), &engine::get};
  return &module;
}
