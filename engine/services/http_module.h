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

// The module's one exported symbol, `extern "C" const void*
// rooster_http_module()`, returns its HttpModule, stamped with
// kHttpModule.stamp().
struct HttpModule {
  ModuleStamp stamp;
  // One GET of an address already checked, split into scheme://host[:port]
  // and the path with its query; errors start with `url`.
  Result<HttpResponse> (*get)(const std::string& url, const std::string& origin, const std::string& target,
                              const HttpLimits& limits, const CancelToken& cancel) = nullptr;
};

// Its version is raised whenever what HttpModule means changes; changes in
// size show in the layout by themselves.
inline constexpr ModuleName kHttpModule{
    "rooster_http.so", "rooster_http_module", 2,
    layoutOf<HttpModule, std::string, HttpLimits, CancelToken, Result<HttpResponse>, HttpResponse>(), "HTTP module"};

}  // namespace engine
