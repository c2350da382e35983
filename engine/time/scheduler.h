#pragma once
// Calls scheduled by method name, due at a moment of game time. Calls due at
// the same moment run in the order they were scheduled. Entries whose
// component has gone are dropped when they come up.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/ids.h"

namespace engine {

class Scheduler {
 public:
  // Runs the call; false when its target has gone (the entry is dropped).
  using Call = std::function<bool()>;
  // `name` is what cancel and pending match; it must outlive the entry (the
  // world passes a method name held by the kind registry).
  void add(ComponentId target, std::string_view name, Call call, int64_t due, int64_t interval);
  void cancel(ComponentId target);
  void cancel(ComponentId target, std::string_view method);
  // Cancels, in one pass, the calls of every target that `gone` picks.
  template <typename Gone>
  void cancelIf(Gone gone) {
    if (running_ && gone(running_->target)) cancelledDuringRun_ = true;
    for (auto* list : {&heap_, &deferred_})
      for (auto& e : *list)
        if (!e.cancelled && gone(e.target)) {
          e.cancelled = true;
          --live_;
        }
  }
  bool pending(ComponentId target, std::string_view method) const;
  size_t size() const { return live_; }

  // Runs, in order, every call due at or before `now`. Calls scheduled while
  // the pass runs wait for the next pass, even if already due.
  void run(int64_t now);
  void clear();

 private:
  struct Entry {
    int64_t due;
    uint64_t seq;
    int64_t interval;  // 0: once
    ComponentId target;
    std::string_view name;
    Call call;
    bool cancelled;
  };
  static bool later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  std::vector<Entry> heap_;
  // Entries made during the running pass that were already due; they go
  // back into the heap when the pass ends instead of blocking it.
  std::vector<Entry> deferred_;
  uint64_t nextSeq_ = 0;
  size_t live_ = 0;
  // The entry being run, which is out of the heap: a cancel that matches it
  // stops its repeat.
  const Entry* running_ = nullptr;
  bool cancelledDuringRun_ = false;
};

}  // namespace engine
