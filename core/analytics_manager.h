#pragma once
// Starts the analytics service: its dependency check runs once when the
// component starts, and its continuation runs on a worker thread. That
// continuation holds the component's shared state block, never the
// component, so it cannot reach one that has been destroyed meanwhile.

#include <memory>
#include <mutex>

#include "engine/scene/component.h"
#include "engine/services/analytics.h"

namespace game {

class AnalyticsManager : public engine::Component {
 public:
  // The service's default application object once the check succeeded.
  std::shared_ptr<engine::AnalyticsApp> app() const;

 protected:
  void start() override;

 private:
  struct State {
    std::mutex mutex;
    std::shared_ptr<engine::AnalyticsApp> app;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
