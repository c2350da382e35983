#pragma once
// The remote-configuration service: the game's configuration, one JSON
// object whose members are the remote values by key, fetched over HTTP(S)
// from the configured address on a worker thread. Each fetched copy is saved
// to the cache file; when a fetch fails, the copy an earlier session saved
// is used instead ("cached"), and without one the values are the defaults
// (an empty object). Completions are delivered on the main thread between
// frames, like every other service event.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/result.h"
#include "engine/scene/ref.h"
#include "engine/services/background.h"
#include "engine/services/http.h"

namespace engine {

class Log;

enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigResponse {
  ConfigOrigin origin = ConfigOrigin::Default;
  // The whole configuration as one line of JSON text.
  std::string text = "{}";
  // The members usable as values: a text member as its text, an object or a
  // list as its JSON text. Members of other kinds are left out.
  std::map<std::string, std::string, std::less<>> values;

  // A value by key; empty when the member is missing or of another kind.
  std::string value(std::string_view key) const;
  bool has(std::string_view key) const { return values.find(key) != values.end(); }
};

// The attribute sets passed with a fetch; the game sends none.
struct UserAttributes {};
struct AppAttributes {};

class RemoteConfigService {
 public:
  struct Settings {
    std::string url;        // empty: nothing is fetched
    std::string cacheFile;  // empty: no copy is kept or read
    HttpLimits limits;
    std::string startupError;  // made to fail the start-up (tests)
  };

  RemoteConfigService(Workers& workers, std::function<bool()> connected)
      : workers_(workers), connected_(std::move(connected)) {}
  ~RemoteConfigService();

  void configure(Settings settings) { settings_ = std::move(settings); }
  const Settings& settings() const { return settings_; }

  // The service's own internet-connection test.
  bool hasInternetConnection() const { return connected_ && connected_(); }
  // Asynchronous: `done` gets the error text (empty on success) at the next
  // delivery.
  void startServices(std::function<void(const std::string& error)> done);
  bool signedIn() const { return signedIn_; }
  void signInAnonymously(std::function<void(const std::string& error)> done);

  // The fetch-completed event. A subscriber whose owner is gone is skipped;
  // `owner` null: a free subscriber.
  using Subscription = uint64_t;
  using FetchHandler = std::function<void(const ConfigResponse&)>;
  Subscription subscribeFetchCompleted(Component* owner, FetchHandler handler);
  void unsubscribeFetchCompleted(Subscription token);
  size_t subscriberCount() const { return subscribers_.size(); }

  // Starts a fetch unless one is under way; its completion is delivered once
  // it has finished.
  void fetch(const UserAttributes& user, const AppAttributes& app);
  bool fetching() const { return pending_.valid(); }

  // Runs the queued events and a finished fetch's completion; called by the
  // engine between frames.
  void deliverEvents(Log& log);

 private:
  struct Outcome {
    ConfigResponse response;
    std::string error;  // why the remote copy was not used
  };
  struct Subscriber {
    Ref<Component> owner;
    bool owned = false;
    FetchHandler handler;
  };
  static Outcome fetchNow(const Settings& settings, const CancelToken& cancel);

  Workers& workers_;
  std::function<bool()> connected_;
  Settings settings_;
  bool signedIn_ = false;
  std::vector<std::function<void()>> events_;
  std::map<Subscription, Subscriber> subscribers_;
  Subscription nextToken_ = 1;
  Task<Outcome> pending_;
};

}  // namespace engine
