/*
 * Animates coin changes on a label while keeping the stored total right. Each count is a routine
 * that adds its amount to owed_, moves the label frame by frame, and at its end moves that amount
 * from owed_ into the store. A Settlement in the routine's frame does the same if the routine is
 * destroyed early. When no count runs, frameStep follows the stored total.
 */
#include "core/counter.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "core/coins.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

using engine::Engine;

void Counter::describe(engine::KindBuilder<Counter>& k) {
  k.field("duration", &Counter::duration).field("score", &Counter::score);
  k.method("Count", &Counter::Count).method("CountNegative", &Counter::CountNegative);
}

void Counter::wake() {
  sound_ = object().getComponent<engine::AudioSource>();
  shownTotal_ = coinTotal();
  setLabel(std::to_string(shownTotal_));
}

void Counter::frameStep() {
  // While a count runs, the label belongs to it; an update here would overwrite the moving number.
  if (running_ > 0 || coinTotal() == shownTotal_) return;
  shownTotal_ = coinTotal();
  setLabel(" " + std::to_string(shownTotal_));
}

void Counter::setLabel(const std::string& text) {
  if (engine::Label* l = score.get()) l->text = text;
}

void Counter::Count(int32_t target) {
  // A switched-off counter cannot count; the coins still count.
  if (!object().activeInHierarchy()) return addCoins(target);
  startRoutine(CountTo(target));
}

void Counter::CountNegative(int32_t target) {
  // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32 bits.
  if (!object().activeInHierarchy()) return addCoins(-static_cast<int64_t>(target));
  startRoutine(CountFrom(target));
}

engine::Routine Counter::CountTo(int32_t target) { return run(target); }
engine::Routine Counter::CountFrom(int32_t target) { return run(-static_cast<int64_t>(target)); }

// Stores a count's amount when the count's frame goes away unfinished.
struct Counter::Settlement {
  // Held as a reference that can read as null, because the counter may be gone before the
  // routine's frame is.
  engine::Ref<Counter> counter;
  int64_t delta;
  bool settled = false;
  ~Settlement() {
    if (settled) return;
    if (Counter* c = counter.get()) {
      c->owed_ -= delta;
      --c->running_;
    }
    // The frame may also go away when there is no current engine, and then there is no store to
    // write to.
    if (Engine* e = Engine::currentOrNull()) {
      e->prefs().setInt(kCoinKey, saturatingAdd(e->prefs().getInt(kCoinKey), delta));
      e->log().info("Counter cut short; stored the " + std::to_string(delta) + " coins it still owed.");
    }
  }
};

engine::Routine Counter::run(int64_t delta) {
  Engine& e = Engine::current();
  // With 100 stored and a running count still owing 50, a new count of 20 starts from 150 and aims
  // at 170.
  int32_t start = saturatingAdd(coinTotal(), owed_);
  int32_t targetTotal = saturatingAdd(start, delta);
  owed_ += delta;
  ++running_;
  // Declared after owed_ and running_ are raised, because its destructor takes both back.
  Settlement settlement{this, delta};
  if (auto* s = sound_.get()) s->play();
  setLabel(" " + std::to_string(targetTotal));
  float elapsed = 0.0f;
  while (true) {
    // Checked before the division below, so a zero or negative duration finishes on the first
    // pass; the negated form also ends the count if the duration is not a number.
    if (!(elapsed < duration)) {
      // Marked before the coins are added, so the destructor does not add them again.
      settlement.settled = true;
      // What leaves owed_ enters the store, so the label does not jump: 100 stored and 70 owed
      // become 150 and 20 when a count of 50 ends.
      owed_ -= delta;
      addCoins(delta);
      setLabel(" " + std::to_string(saturatingAdd(coinTotal(), owed_)));
      shownTotal_ = coinTotal();
      // Overlapping counts share one sound, so only the last to finish stops it.
      if (--running_ == 0)
        if (auto* s = sound_.get()) s->stop();
      co_return;
    }
    float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Counting from 100 to 200 over 0.5 seconds, 0.125 seconds in gives progress 0.25 and value
    // 125.
    float value = static_cast<float>(start) + static_cast<float>(targetTotal - start) * progress;
    // Halfway values go to the even neighbour (the default rounding mode).
    // Single precision blurs totals in the millions; never show a value
    // outside the count's own range because of it.
    long shown = std::clamp<long>(std::lrint(value), std::min(start, targetTotal), std::max(start, targetTotal));
    setLabel(" " + std::to_string(shown));
    co_await engine::nextFrame();
    elapsed += e.clock().deltaTime();
  }
}

}  // namespace game
