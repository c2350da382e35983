/*
 * Starts scale and alpha tweens on one panel and checks, tick by tick, when they move and where
 * they land. The engine is stepped by hand through ticks(), 60 to the second, so the expected
 * times are tick counts: 0.5 s is 30 ticks. The panel comes from the fixture afresh for each test,
 * flat in x and y, and the tests read the live scale or alpha back from it.
 */
#include "engine/ui/tween.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

class TweenTest : public UiTest {
 protected:
  GameObject& panel = box("Panel", nullptr, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 300}, Vec3{0, 0, 1}});
  Vec3 scale() const { return panel.transform().localScale(); }
};

TEST_F(TweenTest, ScaleLandsExactlyOnTheTargetAfterItsTime) {
  struct Case {
    const char* name;
    float seconds;
    // At 60 ticks a second 0.21 s is 12.6 ticks, so the target is reached at the 13th.
    int ticks;  // the first tick at which the target is reached
  } cases[] = {
      {"whole number of ticks", 0.5f, 30},
      {"between two ticks: lands on the next", 0.21f, 13},
      {"no time: at once", 0.0f, 0},
  };
  const Vec3 target{1.0f, 1.0f, 1.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel.transform().setLocalScale({0, 0, 1});
    ui::scaleTo(panel, target, c.seconds);
    float last = -1.0f;
    for (int i = 0; i < c.ticks; ++i) {
      EXPECT_LT(scale().x, 1.0f) << "tick " << i;
      EXPECT_GT(scale().x, last) << "tick " << i;  // keeps growing
      last = scale().x;
      ticks(1);
    }
    EXPECT_EQ(scale(), target);
    ticks(5);
    EXPECT_EQ(scale(), target);
  }
  // The three scaleTo calls on one object have shared a single Tweener.
  EXPECT_EQ(panel.getComponents<Tweener>().size(), 1u);
}

TEST_F(TweenTest, ATweenStartedMidTickTakesItsFullTime) {
  // Started by a tapped button, during the tick, on a fresh tweener or on
  // one that already runs its frame steps.
  GameObject& open = box("Open", nullptr, at({0, 0}, {100, 100}));
  open.addComponent<Image>();
  open.addComponent<Button>()->addListener([this] { ui::scaleTo(panel, Vec3{1.0f}, 0.5f); });
  for (const char* name : {"fresh tweener", "tweener that ran before"}) {
    SCOPED_TRACE(name);
    panel.transform().setLocalScale({0, 0, 1});
    engine.input().queueTapAt({50, 50});
    // The tap is handled in this tick and starts the tween, but the tick itself adds no progress:
    // 29 more leave it one short, and the next lands it.
    ticks(1);
    EXPECT_EQ(scale(), Vec3(0, 0, 1));
    ticks(29);
    EXPECT_LT(scale().x, 1.0f);
    ticks(1);
    EXPECT_EQ(scale(), Vec3{1.0f});
  }
}

TEST_F(TweenTest, TimeScaleZeroFreezesATween) {
  ui::scaleTo(panel, Vec3{1.0f}, 0.5f);
  ticks(10);
  const Vec3 frozen = scale();
  engine.clock().setTimeScale(0.0f);
  ticks(100);
  EXPECT_EQ(scale(), frozen);
  engine.clock().setTimeScale(1.0f);
  // With the 10 before the freeze this makes 29 of 30; the 100 frozen ticks add nothing.
  ticks(19);
  EXPECT_LT(scale().x, 1.0f);
  ticks(1);
  EXPECT_EQ(scale(), Vec3{1.0f});
}

TEST_F(TweenTest, ASecondTweenReplacesTheFirst) {
  ui::scaleTo(panel, Vec3{1.0f}, 1.0f);
  ticks(30);
  ui::scaleTo(panel, Vec3{2.0f}, 0.5f);
  ticks(29);
  EXPECT_GT(scale().x, 1.0f);
  EXPECT_LT(scale().x, 2.0f);
  ticks(1);
  EXPECT_EQ(scale(), Vec3{2.0f});
  ticks(60);  // the first one never comes back
  EXPECT_EQ(scale(), Vec3{2.0f});
}

TEST_F(TweenTest, FadeWaitsForItsDelayThenFadesFromTheAlphaItFinds) {
  Image* image = panel.addComponent<Image>();
  // Half a second of fading after one second of delay, so the tween writes nothing for 60 ticks.
  ui::fadeAlpha(*image, 0.0f, 0.5f, 1.0f);
  ticks(30);
  image->color.a = 0.8f;  // changed during the delay: the fade starts from here
  ticks(30);
  EXPECT_EQ(image->color.a, 0.8f);
  // Half of the 30 fading ticks takes 0.8 down to 0.4.
  ticks(15);
  EXPECT_NEAR(image->color.a, 0.4f, 1e-5f);
  ticks(15);
  EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(TweenTest, ACopiedObjectFadesItsOwnImage) {
  Image* image = panel.addComponent<Image>();
  ui::fadeAlpha(*image, 0.0f, 1.0f);
  ticks(30);
  // Copied halfway through a 60-tick fade, so the copy has to carry the running tween over and aim
  // it at its own image.
  GameObject& copy = world().copyObject(panel, Vec3{0.0f}, Quat{1, 0, 0, 0});
  image->color.a = 1.0f;  // the original is left alone from here
  panel.getComponent<Tweener>()->stopAll();
  ticks(30);
  EXPECT_EQ(image->color.a, 1.0f);
  EXPECT_EQ(copy.getComponent<Image>()->color.a, 0.0f);
}

TEST_F(TweenTest, NonFiniteTargetsAreRefused) {
  panel.transform().setLocalScale(Vec3{1.0f});
  ui::scaleTo(panel, Vec3{std::nanf(""), 1, 1}, 0.5f);
  ui::fadeAlpha(*panel.addComponent<Image>(), std::nanf(""), 0.5f);
  ticks(40);
  EXPECT_EQ(scale(), Vec3{1.0f});
  EXPECT_EQ(panel.getComponent<Image>()->color.a, 1.0f);
  EXPECT_EQ(engine.log().countContaining("Refused a"), 2);
}

}  // namespace
}  // namespace engine::testing_ui
