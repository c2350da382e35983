#pragma once
// The HTTP client's transfers are a module of their own ("rooster_http.so"
// beside the executable), opened by the first request, on its worker: the
// TLS libraries it links take milliseconds to load and set up, and a start
// should not wait for them.

#include <string>

#include "engine/base/module.h"
#include "engine/base/result.h"
#include "engine/services/background.h"
#include "engine/services/http.h"

namespace engine {

// Its version is raised whenever HttpModule or the types it passes change.
// The module's one exported symbol, `extern "C" const void*
// rooster_http_module()`, returns its HttpModule.
inline constexpr ModuleName kHttpModule{"rooster_http.so", "rooster_http_module", 1, "HTTP module"};

struct HttpModule {
  int version = kHttpModule.version;
  // One GET of an address already checked, split into scheme://host[:port]
  // and the path with its query; errors start with `url`.
  Result<HttpResponse> (*get)(const std::string& url, const std::string& origin, const std::string& target,
                              const HttpLimits& limits, const CancelToken& cancel) = nullptr;
};

}  // namespace engine
