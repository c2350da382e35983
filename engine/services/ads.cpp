/*
 * Keeps the state of a simulated ad service: managers that start, the views made for them, and at
 * most one full-screen ad at a time, with later requests waiting in order. Nothing calls back into
 * the game directly. Start-up results and completed rewarded ads are queued in events_, and
 * deliverEvents runs them. A manager becomes usable only once its start-up event has been
 * delivered without an error.
 */
#include "engine/services/ads.h"

#include "engine/base/log.h"

namespace engine {

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::AppOpen: return "app-open";
  }
  return "?";
}

AdService::AdService(std::string startupError) : startupError_(std::move(startupError)) {}

AdManagerHandle AdService::buildManager(const std::string& managerId,
                                        std::function<void(const std::string& error)> onComplete) {
  auto manager = std::make_shared<AdManager>();
  manager->id = managerId;
  managers_.push_back(manager);
  // The service owns the manager; the queued event and the returned handle only observe it.
  std::weak_ptr<AdManager> weak = manager;
  events_.push_back([this, weak, onComplete = std::move(onComplete)] {
    auto m = weak.lock();
    if (!m) return;
    m->started = startupError_.empty();
    if (onComplete) onComplete(startupError_);
  });
  return manager;
}

AdViewHandle AdService::adView(const AdManagerHandle& manager, AdViewSize size) {
  auto m = manager.lock();
  if (!m || !m->started) return {};
  // One view per manager and size, so asking twice for a banner gives the same view. The raw
  // pointer is a sound key because managers_ never shrinks.
  auto& view = views_[{m.get(), size}];
  if (!view) view = std::make_shared<AdView>(AdView{size, true});
  return view;
}

void AdService::showView(const AdViewHandle& view) {
  if (auto v = view.lock()) v->visible = true;
}

void AdService::hideView(const AdViewHandle& view) {
  if (auto v = view.lock()) v->visible = false;
}

void AdService::show(const AdManagerHandle& manager, AdKind kind) {
  auto m = manager.lock();
  if (!m) return;
  // Counts requests, not ads displayed: one made before start-up or while another ad shows is
  // counted too.
  ++shownCount_[kind];
  if (!m->started) {
    // Nothing loads before the service is up: the request fails quietly.
    return;
  }
  if (presenting_) {
    waiting_.push_back(kind);
    return;
  }
  presenting_ = AdPresentation{kind, ++serial_};
}

AdService::Subscription AdService::subscribeRewardedCompleted(Callback callback) {
  Subscription token = nextToken_++;
  subscribers_.emplace(token, std::move(callback));
  return token;
}

void AdService::unsubscribeRewardedCompleted(Subscription token) { subscribers_.erase(token); }

void AdService::finishPresenting(AdOutcome outcome) {
  if (!presenting_) return;
  AdKind kind = presenting_->kind;
  presenting_.reset();
  if (kind == AdKind::Rewarded && outcome == AdOutcome::Complete) {
    // Queued rather than run here, so subscribers run inside deliverEvents even when the window
    // ends the ad.
    events_.push_back([this] {
      // Copy first: a subscriber may subscribe or unsubscribe while it runs.
      std::vector<Callback> callbacks;
      for (auto& [token, cb] : subscribers_) callbacks.push_back(cb);
      for (auto& cb : callbacks) cb();
    });
  }
  if (!waiting_.empty()) {
    presenting_ = AdPresentation{waiting_.front(), ++serial_};
    waiting_.pop_front();
  }
}

void AdService::deliverEvents(Log& log) {
  // Ends one ad per delivery. A waiting ad promoted here stays presented until the next one. A
  // rewarded event queued here is counted in n below, so it runs in this same delivery.
  if (autoFinish_ && presenting_) {
    AdKind kind = presenting_->kind;
    AdOutcome outcome = outcome_;
    finishPresenting(outcome);
    log.info(std::string("Ad (") + adKindName(kind) + ") " +
             (outcome == AdOutcome::Complete ? "watched to the end" : outcome == AdOutcome::Skip ? "closed early" : "failed to show"));
  }
  // Events queued by these events wait for the next delivery.
  size_t n = events_.size();
  for (size_t i = 0; i < n; ++i) {
    // Taken off the queue before it runs, since the event may itself push to events_.
    auto event = std::move(events_.front());
    events_.pop_front();
    event();
  }
}

int AdService::shown(AdKind kind) const {
  auto it = shownCount_.find(kind);
  return it == shownCount_.end() ? 0 : it->second;
}

}  // namespace engine
