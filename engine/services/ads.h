#pragma once
// The ad-mediation service: a local stand-in with the operations the game
// uses. Its events (start-up completion, a rewarded ad watched to the end)
// are queued and delivered on the main thread between frames, when the
// engine calls deliverEvents() at the start of a tick.
//
// Showing a full-screen ad makes it the presented ad. Headless runs end it at
// the next delivery with the scripted outcome; the window shows it as an
// overlay with a countdown and ends it itself (finishPresenting). A rewarded
// ad counts as watched only with the outcome Complete.
//
// Handles are weak: once the service is gone (its engine ended) they read as
// absent, so class-wide handles kept by game code never dangle.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/callback.h"

namespace engine {

class Log;

enum class AdKind { Interstitial, Rewarded, AppOpen };
enum class AdViewSize { Banner, MediumRectangle };
enum class AdOutcome { Complete, Skip, Fail };

const char* adKindName(AdKind kind);

class AdService;

struct AdManager {
  std::string id;
  bool started = false;
};
struct AdView {
  AdViewSize size;
  bool visible = true;
};
using AdManagerHandle = std::weak_ptr<AdManager>;
using AdViewHandle = std::weak_ptr<AdView>;

struct AdPresentation {
  AdKind kind;
  uint64_t serial;
};

class AdService {
 public:
  // A start-up error text, or empty for success. The game takes it from the
  // ROOSTER_AD_STARTUP_ERROR setting (environment) when the service is made.
  explicit AdService(std::string startupError = {});

  void setEventsOnMainThread(bool on) { mainThread_ = on; }
  bool eventsOnMainThread() const { return mainThread_; }

  // Builds a manager, which starts the service; `onComplete` gets the error
  // text (empty on success) at the next delivery.
  AdManagerHandle buildManager(const std::string& managerId, std::function<void(const std::string& error)> onComplete);
  // The manager's view of a size (made on first request); none before the
  // service has started.
  AdViewHandle adView(const AdManagerHandle& manager, AdViewSize size);
  void showView(const AdViewHandle& view);
  void hideView(const AdViewHandle& view);
  // Asks for a full-screen ad of a kind. Ignored for a manager that is gone.
  void show(const AdManagerHandle& manager, AdKind kind);

  // The completed-rewarded event: subscribers run when a rewarded ad is
  // watched to the end. Dead callbacks (owner destroyed) are skipped.
  using Subscription = uint64_t;
  Subscription subscribeRewardedCompleted(Callback callback);
  void unsubscribeRewardedCompleted(Subscription token);
  size_t subscriberCount() const { return subscribers_.size(); }

  // How ads end from now on (the runner's `ad` command); Complete at first.
  void setOutcome(AdOutcome outcome) { outcome_ = outcome; }
  AdOutcome outcome() const { return outcome_; }
  // Whether presented ads end by themselves at the next delivery (headless).
  void setAutoFinish(bool on) { autoFinish_ = on; }

  const std::optional<AdPresentation>& presenting() const { return presenting_; }
  void finishPresenting(AdOutcome outcome);

  // Runs the queued events, in order; called by the engine between frames.
  void deliverEvents(Log& log);

  // What was asked of the service, for tests and the log.
  int shown(AdKind kind) const;

 private:
  std::string startupError_;
  bool mainThread_ = false;
  bool autoFinish_ = true;
  AdOutcome outcome_ = AdOutcome::Complete;
  std::vector<std::shared_ptr<AdManager>> managers_;
  std::map<std::pair<AdManager*, AdViewSize>, std::shared_ptr<AdView>> views_;
  std::deque<std::function<void()>> events_;
  std::map<Subscription, Callback> subscribers_;
  static inline Subscription nextToken_ = 1;  // shared, so tokens never repeat across services
  std::optional<AdPresentation> presenting_;
  std::deque<AdKind> waiting_;  // asked for while another ad shows
  uint64_t serial_ = 0;
  std::map<AdKind, int> shownCount_;
};

}  // namespace engine
