#include "engine/services/http.h"

#include "engine/services/http_module.h"
#include "engine/services/services.h"

namespace engine {

namespace {

struct Parts {
  std::string origin;  // scheme://host[:port]
  std::string target;  // path and query, "/" at least
};

// Splits a checked web address; refuses credentials in the address.
Result<Parts> split(const std::string& url) {
  size_t scheme = url.find("://");
  size_t hostStart = scheme + 3;
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  if (authority.empty() || authority.find('@') != std::string::npos) return Error{"not a plain web address"};
  Parts p;
  std::string schemeText = url.substr(0, scheme);
  for (char& c : schemeText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  p.origin = schemeText + "://" + authority;
  std::string rest = hostEnd == std::string::npos ? "" : url.substr(hostEnd);
  if (size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
  p.target = rest.empty() || rest[0] != '/' ? "/" + rest : rest;
  return p;
}

}  // namespace

Result<HttpResponse> httpGet(const std::string& url, const HttpLimits& limits, const CancelToken& cancelToken) {
  auto fail = [&](const std::string& why) { return Error{url + ": " + why}; };
  if (!isWebAddress(url)) return fail("only http and https addresses are fetched");
  auto parts = split(url);
  if (!parts) return fail(parts.error());
  if (cancelToken.cancelled()) return fail("cancelled");
  // Opened by the first request, once a run: a module that is missing stays
  // missing, and every request then fails saying so.
  static const Result<const HttpModule*> module = openModuleBeside<HttpModule>(kHttpModule);
  if (!module) return fail(module.error());
  return module.value()->get(url, parts->origin, parts->target, limits, cancelToken);
}

}  // namespace engine
