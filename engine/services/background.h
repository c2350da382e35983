#pragma once
// Work off the main thread. `Workers::run` starts a function on a worker
// thread and hands back a task that the main thread polls between frames:
// nothing here ever makes a frame wait. The function gets a cancel token;
// cancelling runs the token's hook (closing a socket, say) so that a
// blocked call returns early. The workers cancel and wait for every task
// still running when they go, so a task never outlives the engine.

#include <atomic>
#include <cassert>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class CancelToken {
 public:
  bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
  void cancel() {
    if (cancelled_.exchange(true)) return;
    std::lock_guard lock(mutex_);
    if (hook_) hook_();
  }
  // Run by cancel(), or at once when already cancelled. The hook runs under
  // the token's lock, so once clearHook returns it runs no more and what it
  // reaches may go.
  void setHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
    if (cancelled() && hook_) hook_();
  }
  void clearHook() {
    std::lock_guard lock(mutex_);
    hook_ = nullptr;
  }

 private:
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::function<void()> hook_;
};

template <typename T>
class Task {
 public:
  Task() = default;
  bool valid() const { return state_ != nullptr; }
  bool done() const { return state_ && state_->done.load(std::memory_order_acquire); }
  // The function's result; only once done.
  T& value() const {
    assert(done() && "Task::value called before the task is done; test done() first.");
    return *state_->value;
  }
  void cancel() const {
    if (state_) state_->cancel.cancel();
  }

 private:
  friend class Workers;
  struct State {
    std::atomic<bool> done{false};
    std::optional<T> value;
    CancelToken cancel;
  };
  std::shared_ptr<State> state_;
};

class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() { stopAll(); }

  // `fn(const CancelToken&)` runs on a new worker thread; it must not throw.
  template <typename F>
  auto run(F fn) -> Task<std::invoke_result_t<F&, const CancelToken&>> {
    using T = std::invoke_result_t<F&, const CancelToken&>;
    Task<T> task;
    task.state_ = std::make_shared<typename Task<T>::State>();
    auto state = task.state_;
    std::lock_guard lock(mutex_);
    reapLocked();
    Worker w;
    w.finished = [state] { return state->done.load(std::memory_order_acquire); };
    w.cancel = [state] { state->cancel.cancel(); };
    w.thread = std::thread([state, fn = std::move(fn)]() mutable {
      state->value.emplace(fn(state->cancel));
      state->done.store(true, std::memory_order_release);
    });
    workers_.push_back(std::move(w));
    return task;
  }

  // Cancels every running task and waits for all of them.
  void stopAll() {
    std::vector<Worker> all;
    {
      std::lock_guard lock(mutex_);
      all.swap(workers_);
    }
    for (auto& w : all) w.cancel();
    for (auto& w : all)
      if (w.thread.joinable()) w.thread.join();
  }

  size_t running() {
    std::lock_guard lock(mutex_);
    reapLocked();
    return workers_.size();
  }

 private:
  struct Worker {
    std::thread thread;
    std::function<bool()> finished;
    std::function<void()> cancel;
  };
  void reapLocked() {
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->finished()) {
        it->thread.join();
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  std::mutex mutex_;
  std::vector<Worker> workers_;
};

}  // namespace engine
