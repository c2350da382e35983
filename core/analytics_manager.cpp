#include "core/analytics_manager.h"

#include "engine/engine.h"

namespace game {

std::shared_ptr<engine::AnalyticsApp> AnalyticsManager::app() const {
  std::lock_guard lock(state_->mutex);
  return state_->app;
}

void AnalyticsManager::start() {
  engine::Engine& e = engine::Engine::current();
  // The service and the log outlive the check: the engine waits for the
  // checks before its log goes.
  engine::AnalyticsService* service = e.services().analytics.get();
  engine::Log* log = &e.log();
  service->checkDependencies([state = state_, service, log](engine::AnalyticsStatus status) {
    if (status == engine::AnalyticsStatus::Available) {
      auto app = service->defaultApp();
      {
        std::lock_guard lock(state->mutex);
        state->app = std::move(app);
      }
      log->info("Analytics service loaded.");
    } else {
      log->error(std::string("Could not resolve all analytics service dependencies: ") +
                 engine::analyticsStatusName(status));
    }
  });
}

}  // namespace game
