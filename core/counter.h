#pragma once
// The coin counter on a HUD label: adds or takes away coins with a short
// count on its label and stores the new total when the count ends.
//
// Counts lose no coins. Each count stores its own amount onto whatever total
// is stored when it ends, so counts that overlap, and direct writes of the
// total made during a count, all end up applied. A count cut short (its
// object switched off, or its scene unloaded) stores what it still owes at
// once. A count starts from the stored total plus what this counter's
// running counts still owe, so the label climbs from the right number.
// Between counts the label follows the stored total, so that direct writes
// (a paid continue, a spend) show at once.

#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/label.h"

namespace game {

class Counter : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Counter>& k);

  float duration = 0.5f;  // seconds of game time per count
  engine::Ref<engine::Label> score;

  void Count(int32_t target);
  void CountNegative(int32_t target);

  // Coins that running counts of this counter have not stored yet.
  int64_t owed() const { return owed_; }

 protected:
  void wake() override;
  void frameStep() override;

 private:
  engine::Routine CountTo(int32_t target);
  engine::Routine CountFrom(int32_t target);
  engine::Routine run(int64_t delta);
  void setLabel(const std::string& text);

  struct Settlement;
  friend struct Settlement;

  engine::Ref<engine::AudioSource> sound_;
  int64_t owed_ = 0;
  int running_ = 0;
  int32_t shownTotal_ = 0;  // the stored total the idle label shows
};

}  // namespace game
