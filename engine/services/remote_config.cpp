/*
 * Obtains the configuration on a worker thread and hands it, along with other queued completions,
 * to callbacks. A fetch tries the configured address, then the cache file, then falls back to an
 * empty object, so its outcome holds a response whichever step fails. No callback runs until
 * deliverEvents is called; it empties the event queue first and then passes a finished outcome to
 * the subscribers.
 */
#include "engine/services/remote_config.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace engine {

using Json = nlohmann::json;

std::string ConfigResponse::value(std::string_view key) const {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

namespace {

// Invalid UTF-8 inside a string is replaced, because dump's default error handler would throw on
// it.
std::string oneLine(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

ConfigResponse responseOf(ConfigOrigin origin, const Json& config) {
  ConfigResponse r;
  r.origin = origin;
  r.text = oneLine(config);
  // For example, {"a":"x","b":[1, 2],"c":3} yields a as x without quotes and b as [1,2], while c
  // appears only in the full text.
  for (const auto& [key, member] : config.items()) {
    if (member.is_string()) r.values.emplace(key, member.get<std::string>());
    else if (member.is_object() || member.is_array()) r.values.emplace(key, oneLine(member));
  }
  return r;
}

// A configuration document: a JSON object, or the error that says why not
// (naming `source`).
Result<Json> parseConfigDocument(const std::string& text, const std::string& source) {
  // The false argument turns parse exceptions off, so bad input comes back as a discarded value to
  // test for.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) return Error{source + ": the configuration is not valid JSON"};
  if (!doc.is_object()) return Error{source + ": the configuration must be a JSON object, found " + std::string(doc.type_name())};
  return doc;
}

}  // namespace

RemoteConfigService::~RemoteConfigService() { pending_.cancel(); }

void RemoteConfigService::startServices(std::function<void(const std::string&)> done) {
  // The error is copied now, so a configure call made before the delivery does not change what
  // this start-up reports.
  std::string error = settings_.startupError;
  events_.push_back([done = std::move(done), error] { done(error); });
}

void RemoteConfigService::signInAnonymously(std::function<void(const std::string&)> done) {
  events_.push_back([this, done = std::move(done)] {
    signedIn_ = true;
    done({});
  });
}

RemoteConfigService::Subscription RemoteConfigService::subscribeFetchCompleted(Component* owner, FetchHandler handler) {
  Subscription token = nextToken_++;
  // Keeps whether an owner was given, since a null reference alone could not tell a free
  // subscriber from one whose owner has gone.
  subscribers_[token] = Subscriber{owner, owner != nullptr, std::move(handler)};
  return token;
}

void RemoteConfigService::unsubscribeFetchCompleted(Subscription token) { subscribers_.erase(token); }

void RemoteConfigService::fetch(const UserAttributes&, const AppAttributes&) {
  // The task is reset only in deliverEvents, so a request is also dropped when the worker has
  // finished but its outcome has not been delivered.
  if (pending_.valid()) return;
  // The worker gets its own copy; a later configure call affects the next fetch, not this one.
  Settings settings = settings_;
  pending_ = workers_.run([settings](const CancelToken& cancel) { return fetchNow(settings, cancel); });
}

// Runs on a worker: the transfer, the parse and the cache file all stay off
// the main thread.
RemoteConfigService::Outcome RemoteConfigService::fetchNow(const Settings& settings, const CancelToken& cancel) {
  Outcome out;
  if (!settings.url.empty()) {
    auto got = httpGet(settings.url, settings.limits, cancel);
    if (got) {
      auto doc = parseConfigDocument(got->body, settings.url);
      if (doc) {
        out.response = responseOf(ConfigOrigin::Remote, doc.value());
        // Only a body that parsed as a JSON object gets here, so a bad reply cannot replace the
        // saved copy.
        if (!settings.cacheFile.empty()) {
          // Written aside and renamed, so a crash mid-write leaves the old copy.
          std::string temp = settings.cacheFile + ".part";
          std::ofstream f(temp, std::ios::binary | std::ios::trunc);
          f << got->body;
          // Closing flushes the buffer, so a late write error shows in the stream state before the
          // rename is decided.
          f.close();
          std::error_code ec;
          if (f) std::filesystem::rename(temp, settings.cacheFile, ec);
          if (!f || ec) {
            std::filesystem::remove(temp, ec);
            out.error = settings.cacheFile + ": the fetched configuration could not be saved";
          }
        }
        // A failed save still returns the remote response; the error travels with it and is only
        // logged.
        return out;
      }
      out.error = doc.error();
    } else {
      out.error = got.error();
    }
  }
  if (!settings.cacheFile.empty() && std::filesystem::exists(settings.cacheFile)) {
    std::ifstream f(settings.cacheFile, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    auto doc = parseConfigDocument(text.str(), settings.cacheFile);
    if (doc) {
      out.response = responseOf(ConfigOrigin::Cached, doc.value());
      return out;
    }
    out.error += (out.error.empty() ? "" : "; ") + doc.error();
  }
  out.response = responseOf(ConfigOrigin::Default, Json::object());
  return out;
}

void RemoteConfigService::deliverEvents(Log& log) {
  // Handlers may queue further events; those wait for the next delivery.
  std::vector<std::function<void()>> now;
  now.swap(events_);
  for (auto& e : now) e();
  if (!pending_.done()) return;
  Outcome outcome = std::move(pending_.value());
  // Cleared before the handlers run, so that a handler can start the next fetch.
  pending_ = {};
  if (!outcome.error.empty()) log.error("Remote configuration: " + outcome.error);
  // A handler may unsubscribe itself or others: walk a copy.
  auto subscribers = subscribers_;
  // The count check respects an unsubscribe made earlier in this same walk. A subscriber added by
  // a handler is not in the copy and waits for the next completion.
  for (auto& [token, s] : subscribers)
    if (subscribers_.count(token) && (!s.owned || s.owner.get())) s.handler(outcome.response);
}

}  // namespace engine
