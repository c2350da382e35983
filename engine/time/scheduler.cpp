/*
 * Keeps scheduled calls in a binary heap with the earliest due, then the earliest added, at the
 * front. Cancelling only marks entries, and run discards the marked ones as they surface. While a
 * call runs its entry is outside both lists, so cancel and pending reach it through running_.
 */
#include "engine/time/scheduler.h"

#include <algorithm>


namespace engine {

void Scheduler::add(ComponentId target, std::string_view name, Call call, int64_t due, int64_t interval) {
  heap_.push_back({due, nextSeq_++, interval, target, name, std::move(call), false});
  std::push_heap(heap_.begin(), heap_.end(), later);
  ++live_;
}

void Scheduler::cancel(ComponentId target) {
  if (running_ && running_->target == target) cancelledDuringRun_ = true;
  for (auto* list : {&heap_, &deferred_})
    for (auto& e : *list)
      if (!e.cancelled && e.target == target) {
        // Marked, not erased, because removing from the middle would break the heap order. The
        // test above keeps live_ from being lowered twice for one entry.
        e.cancelled = true;
        --live_;
      }
}

void Scheduler::cancel(ComponentId target, std::string_view method) {
  if (running_ && running_->target == target && running_->name == method) cancelledDuringRun_ = true;
  for (auto* list : {&heap_, &deferred_})
    for (auto& e : *list)
      if (!e.cancelled && e.target == target && e.name == method) {
        e.cancelled = true;
        --live_;
      }
}

bool Scheduler::pending(ComponentId target, std::string_view method) const {
  // A repeating call asking about itself while it runs will come again.
  if (running_ && running_->interval > 0 && !cancelledDuringRun_ && running_->target == target &&
      running_->name == method)
    return true;
  for (const auto* list : {&heap_, &deferred_})
    for (const auto& e : *list)
      if (!e.cancelled && e.target == target && e.name == method) return true;
  return false;
}

void Scheduler::run(int64_t now) {
  // Only entries that existed when the pass began may run, so a repeating
  // call with a zero interval cannot spin this pass forever.
  const uint64_t limit = nextSeq_;
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Entry e = std::move(heap_.back());
    heap_.pop_back();
    if (e.cancelled) continue;
    // Left at the front of the heap, a new entry that is already due would hide older ones behind
    // it.
    if (e.seq >= limit) {
      deferred_.push_back(std::move(e));
      continue;
    }
    --live_;
    running_ = &e;
    cancelledDuringRun_ = false;
    bool alive = e.call();
    running_ = nullptr;
    // The next due time counts from the old one, not from now, so repeats do not drift. With due
    // 100, interval 10 and now 125, this pass runs it once and the entry for 110 waits for the
    // next pass.
    if (alive && e.interval > 0 && !cancelledDuringRun_) add(e.target, e.name, std::move(e.call), e.due + e.interval, e.interval);
  }
  // Pushed back directly, not through add, which would count them in live_ again and change their
  // order.
  for (Entry& e : deferred_) {
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  deferred_.clear();
}

void Scheduler::clear() {
  heap_.clear();
  deferred_.clear();
  live_ = 0;
}

}  // namespace engine
