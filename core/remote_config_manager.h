#pragma once
// Starts the remote-configuration service (services, then an anonymous
// sign-in, when there is a connection), asks it for the configuration, and
// hands remote values of "CrosspromoSettings" to the registered data holder.
// One manager for the game: a later one, while the first lives, destroys its
// own object. Its fetch subscription goes with it.

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/services/remote_config.h"
#include "engine/time/routine.h"

namespace game {

class RemoteConfigManager : public engine::Component {
 public:
  static RemoteConfigManager* Instance() { return instance_.get(); }
  // Back to the state at launch (a fresh run or a test).
  static void forgetInstance() { instance_ = nullptr; }

  void ApplyRemoteSettings(const engine::ConfigResponse& configResponse);

 protected:
  void wake() override;
  void start() override;
  void onDestroyed() override;

 private:
  engine::Routine InitializeAndFetch();

  static inline engine::Ref<RemoteConfigManager> instance_;
  engine::UserAttributes userAttributes;
  engine::AppAttributes appAttributes;
  std::optional<engine::RemoteConfigService::Subscription> subscription_;
};

}  // namespace game
