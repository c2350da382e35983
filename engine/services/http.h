#pragma once
// The platform's HTTP client: a blocking GET for worker threads (run it
// through Workers, engine/services/background.h). Only http and https
// addresses are fetched; every request is bounded by its limits, so a
// stalled or endless server costs a worker, never a frame.

#include <cstddef>
#include <string>

#include "engine/base/result.h"
#include "engine/services/background.h"

namespace engine {

struct HttpLimits {
  int connectTimeoutMs = 3000;
  int readTimeoutMs = 5000;   // longest silence between two reads
  int totalTimeoutMs = 20000; // the whole transfer
  size_t maxBytes = 1 << 20;  // larger bodies are refused, not cut
};

struct HttpResponse {
  std::string body;
  std::string contentType;
};

// The body of a 2xx answer. The error names the address and says what went
// wrong (refused address, connection, status, size, time, cancelled).
Result<HttpResponse> httpGet(const std::string& url, const HttpLimits& limits, const CancelToken& cancel);

}  // namespace engine
