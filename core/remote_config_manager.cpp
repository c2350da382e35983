/*
 * Drives the callback-based configuration service from a routine that checks once per frame
 * whether a step has finished. The fetch itself is not waited for: its answer comes through the
 * subscription to ApplyRemoteSettings, which parses the value with RemoteDataHandler::read and
 * gives the result to the registered holder. An error in starting or signing in ends the routine
 * before it subscribes or fetches.
 */
#include "core/remote_config_manager.h"

#include <memory>

#include "core/remote_data_handler.h"
#include "engine/engine.h"

namespace game {

using engine::ConfigOrigin;
using engine::Engine;

void RemoteConfigManager::wake() {
  if (RemoteConfigManager* first = instance_.get(); first && first != this) {
    object().destroy();
    return;
  }
  instance_ = this;
}

void RemoteConfigManager::start() { startRoutine(InitializeAndFetch()); }

void RemoteConfigManager::onDestroyed() {
  // The subscribed function captures `this`, so a response after destruction would call into a
  // dead object. The subscription is empty if the routine never got that far.
  if (subscription_) Engine::current().services().remoteConfig->unsubscribeFetchCompleted(*subscription_);
  subscription_.reset();
}

namespace {
// One asynchronous step of the service: finished, with an error text or none.
struct Step {
  bool done = false;
  std::string error;
};
// The callback shares ownership of the step, so it can still write its result if the routine has
// been cut short and its locals are gone.
auto finishes(const std::shared_ptr<Step>& step) {
  return [step](const std::string& error) {
    step->done = true;
    step->error = error;
  };
}
}  // namespace

engine::Routine RemoteConfigManager::InitializeAndFetch() {
  // Fetched anew for each use, so no pointer to the service is held across the waits.
  auto service = [] { return Engine::current().services().remoteConfig.get(); };
  // Without a connection only starting and signing in are skipped; the subscription and the fetch
  // below still happen.
  if (service()->hasInternetConnection()) {
    auto started = std::make_shared<Step>();
    service()->startServices(finishes(started));
    while (!started->done) co_await engine::nextFrame();
    if (!started->error.empty()) {
      Engine::current().log().error("Remote configuration services could not start: " + started->error);
      co_return;
    }
    if (!service()->signedIn()) {
      auto signedIn = std::make_shared<Step>();
      service()->signInAnonymously(finishes(signedIn));
      while (!signedIn->done) co_await engine::nextFrame();
      if (!signedIn->error.empty()) {
        Engine::current().log().error("Remote configuration sign-in failed: " + signedIn->error);
        co_return;
      }
    }
  }
  // Subscribing comes before the fetch so that an answer arriving at once is not missed.
  if (!subscription_)
    subscription_ = service()->subscribeFetchCompleted(
        this, [this](const engine::ConfigResponse& response) { ApplyRemoteSettings(response); });
  service()->fetch(userAttributes, appAttributes);
}

void RemoteConfigManager::ApplyRemoteSettings(const engine::ConfigResponse& configResponse) {
  engine::Log& log = Engine::current().log();
  log.info("Remote configuration: " + configResponse.text);
  // Only remote values go further. For the other origins the holder keeps what it has, which at
  // first is "false" and an empty list.
  switch (configResponse.origin) {
    case ConfigOrigin::Default:
      log.info("No settings loaded this session; using default values.");
      return;
    case ConfigOrigin::Cached:
      log.info("No settings loaded this session; using cached values from a previous session.");
      return;
    case ConfigOrigin::Remote:
      break;
  }
  log.info("New settings loaded this session; update values accordingly.");
  std::string value = configResponse.value("CrosspromoSettings");
  log.info("CrosspromoSettings: " + value);
  if (!configResponse.has("CrosspromoSettings")) return;
  std::vector<std::string> problems;
  auto record = RemoteDataHandler::read(value, problems);
  // Problems do not stop the update: the faulty members keep their defaults and the rest of the
  // record is applied.
  for (const auto& p : problems) log.error(p);
  if (!record) {
    log.error(record.error() + "; nothing applied");
    return;
  }
  // With no registered holder the record is dropped.
  if (RemoteDataHandler* holder = RemoteDataHandler::instance.get()) holder->SetData(std::move(record.value()));
}

}  // namespace game
