/*
 * Runs at most one scale tween and one fade per Tweener, stepped by frameStep in integer clock
 * units. The free functions check the target, find or add the Tweener and start a Track. Starting
 * also steps it by 0 units, so a tween with no time to take lands within the call.
 */
#include "engine/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace engine {

namespace {
// Negative, NaN and infinite times all become 0, so an infinite duration lands at once instead of
// never ending.
int64_t unitsOf(float seconds) { return seconds > 0.0f && std::isfinite(seconds) ? Clock::toUnits(seconds) : 0; }

// The index of `image` among the Images of its object, or -1.
int imageIndex(const GameObject& o, const Image* image) {
  int k = 0;
  for (const auto& c : o.components())
    if (auto* i = dynamic_cast<const Image*>(c.get())) {
      if (i == image) return k;
      ++k;
    }
  return -1;
}
}  // namespace

void Tweener::describe(KindBuilder<Tweener>&) {}

Tweener& Tweener::operator=(const Tweener& other) {
  Component::operator=(other);
  motion_ = other.motion_;
  fadeImage_ = nullptr;
  // The image is matched by position: a fade on the source's second Image goes on with the second
  // Image here. If this object has no Image at that position, the fade is dropped.
  if (int k = imageIndex(other.object(), other.fadeImage_.get()); k >= 0) {
    auto images = object().getComponents<Image>();
    if (k < static_cast<int>(images.size())) fadeImage_ = images[static_cast<size_t>(k)];
  }
  if (!fadeImage_) motion_.fade.running = false;
  return *this;
}

void Tweener::Track::restart(float seconds, float delaySeconds, int64_t nowTick) {
  running = true;
  begun = false;
  startTick = nowTick;
  delay = unitsOf(delaySeconds);
  elapsed = 0;
  duration = unitsOf(seconds);
}

float Tweener::Track::advance(int64_t units) {
  // Units left over after the delay count as movement in the same call: delay 30 and units 50
  // leave elapsed at 20, which is 0.25 of a duration of 80.
  if (delay > 0) {
    int64_t used = std::min(delay, units);
    delay -= used;
    units -= used;
    if (delay > 0) return -1.0f;
  }
  // The cap makes the fraction exactly 1 at the end, which the step functions take as the signal
  // to finish.
  elapsed = std::min(duration, elapsed + units);
  return duration > 0 ? static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(duration)) : 1.0f;
}

void Tweener::scaleTo(Vec3 target, float seconds) {
  motion_.scaleFrom = object().transform().localScale();
  motion_.scaleTarget = target;
  motion_.scale.restart(seconds, 0.0f, object().world().clock().ticks());
  stepScale(0);  // lands at once when there is no time to take
}

void Tweener::fadeAlpha(Image& image, float targetAlpha, float seconds, float delaySeconds) {
  fadeImage_ = &image;
  motion_.alphaTarget = std::clamp(targetAlpha, 0.0f, 1.0f);
  motion_.fade.restart(seconds, delaySeconds, object().world().clock().ticks());
  // Without a delay this already takes the starting alpha; with one, stepFade returns early and
  // leaves the image alone.
  stepFade(0);
}

void Tweener::stopAll() {
  motion_.scale.running = false;
  motion_.fade.running = false;
}

void Tweener::frameStep() {
  const Clock& clock = object().world().clock();
  const int64_t units = Clock::toUnits(clock.deltaTime());
  // A tween started earlier in this same tick is skipped, or it would be moved by time that passed
  // before it began.
  if (motion_.scale.running && clock.ticks() != motion_.scale.startTick) stepScale(units);
  if (motion_.fade.running && clock.ticks() != motion_.fade.startTick) stepFade(units);
}

void Tweener::stepScale(int64_t units) {
  float t = motion_.scale.advance(units);
  if (t < 0.0f) return;
  if (t >= 1.0f) {
    motion_.scale.running = false;
    // Sets the target itself, so no rounding from the interpolation remains.
    object().transform().setLocalScale(motion_.scaleTarget);
    return;
  }
  // Quadratic ease-out: halfway through the time, t = 0.5 gives 0.75 of the way.
  float eased = 1.0f - (1.0f - t) * (1.0f - t);
  object().transform().setLocalScale(lerp(motion_.scaleFrom, motion_.scaleTarget, eased));
}

void Tweener::stepFade(int64_t units) {
  Image* image = fadeImage_.get();
  // With no image left to write to, the fade ends quietly.
  if (!image) {
    motion_.fade.running = false;
    return;
  }
  float t = motion_.fade.advance(units);
  if (t < 0.0f) return;
  // Taken once per fade: reading the alpha again at each step would move the start along with the
  // fade and bend the linear course.
  if (!motion_.fade.begun) {
    motion_.fade.begun = true;
    motion_.alphaFrom = image->color.a;
  }
  if (t >= 1.0f) {
    motion_.fade.running = false;
    image->color.a = motion_.alphaTarget;
    return;
  }
  image->color.a = motion_.alphaFrom + (motion_.alphaTarget - motion_.alphaFrom) * t;
}

namespace ui {

namespace {
Tweener* tweenerFor(GameObject& o) {
  // On a destroyed object the callers get null and drop the tween without a log line.
  if (o.destroyed()) return nullptr;
  if (auto* t = o.getComponent<Tweener>()) return t;
  return o.addComponent<Tweener>();
}
}  // namespace

void scaleTo(GameObject& object, Vec3 target, float seconds) {
  if (!isFinite(target)) {
    object.world().log().error("Refused a scale tween to a non-finite scale for object '" + object.name() + "'.");
    return;
  }
  if (Tweener* t = tweenerFor(object)) t->scaleTo(target, seconds);
}

void fadeAlpha(Image& image, float targetAlpha, float seconds, float delaySeconds) {
  // std::clamp passes NaN through, so it has to be stopped before it can reach the image's colour.
  if (!std::isfinite(targetAlpha)) {
    image.object().world().log().error("Refused a fade to a non-finite alpha for object '" + image.object().name() + "'.");
    return;
  }
  if (Tweener* t = tweenerFor(image.object())) t->fadeAlpha(image, targetAlpha, seconds, delaySeconds);
}

}  // namespace ui
}  // namespace engine
