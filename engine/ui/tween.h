#pragma once
// Small animations of UI objects, following game time: they stand still at
// time scale 0 and while their object is switched off, and end with it.
//
//   ui::scaleTo(panel, Vec3{1.0f}, 0.25f);          // pop in
//   ui::fadeAlpha(flash, 0.0f, 0.5f, 1.0f);         // wait 1 s, fade out
//
// A tween starts moving in the tick after the call and lands exactly on its
// target after `seconds`. A new tween of the same kind on the same object
// replaces the running one, starting from where that one got to.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class Image;

// Runs the tweens of its object; added on demand by ui::scaleTo and
// ui::fadeAlpha below. Its own fadeAlpha takes an Image of this object.
class Tweener : public Component {
 public:
  static void describe(KindBuilder<Tweener>& k);

  Tweener() = default;
  // A copied object carries on its tweens; a fade moves to the copy's own
  // image rather than the original's.
  Tweener& operator=(const Tweener& other);

  void scaleTo(Vec3 target, float seconds);
  void fadeAlpha(Image& image, float targetAlpha, float seconds, float delaySeconds);
  bool scaling() const { return motion_.scale.running; }
  bool fading() const { return motion_.fade.running; }
  void stopAll();

 protected:
  void frameStep() override;

 private:
  // Times in clock units, so that whole ticks add up exactly.
  struct Track {
    bool running = false;
    bool begun = false;     // the delay is over and the start value taken
    int64_t startTick = 0;  // no progress in the tick of the call
    int64_t delay = 0;
    int64_t elapsed = 0;
    int64_t duration = 0;
    void restart(float seconds, float delaySeconds, int64_t nowTick);
    // Moves on by `units`; the fraction done (0 to 1), or -1 while waiting.
    float advance(int64_t units);
  };
  void stepScale(int64_t units);
  void stepFade(int64_t units);

  // All that a copy takes; the fade's image is the copy's own, found anew.
  struct Motion {
    Track scale;
    Vec3 scaleFrom{1.0f}, scaleTarget{1.0f};
    Track fade;
    float alphaFrom = 1.0f, alphaTarget = 1.0f;
  };
  Motion motion_;
  Ref<Image> fadeImage_;
};

namespace ui {

// Scales the object's local scale to `target` over `seconds` of game time,
// easing out (fast first, settling on the target). Non-finite targets are
// refused with an error line; zero or negative seconds set it at once.
void scaleTo(GameObject& object, Vec3 target, float seconds);
// After `delaySeconds`, fades the image's alpha linearly from what it is
// then to `targetAlpha` (clamped to [0, 1]) over `seconds`.
void fadeAlpha(Image& image, float targetAlpha, float seconds, float delaySeconds = 0.0f);

}  // namespace ui
}  // namespace engine
