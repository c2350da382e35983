/*
 * Spins the betting wheel and follows it from the press to the next scene. A press only asks for a
 * spin; the next frame step draws the number of turns and the item, and each turn takes 5 s. When
 * the wheel stops, the prize is stored under "Bet", the dialog opens about 0.3 s later, and the
 * rooster choice loads about 2.3 s after the stop. The tests either reseed the engine's generator
 * or read the drawn numbers from the component.
 */
#include "fight/spin.h"

#include <cmath>

#include "core/spin_the_wheel.h"
#include "engine/scene/registry.h"
#include "fight/kinds.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"

namespace {

using game::Spin;

// The parameters are pasted in as raw JSON. That is why the default player carries its own quotes,
// and why a test can pass a bare null for an unset reference.
std::string wheelScene(const std::string& prizes, const std::string& curves = "[[[0, 0], [1, 1]]]",
                       const std::string& player = "\"Hero\"") {
  return R"({"objects": [
    {"name": "Main Camera", "components": [{"kind": "AudioScript", "horn": "horn", "buttonClick": "click"}]},
    {"name": "Hero", "components": [{"kind": "Player", "countryname": "India Rooster"}]},
    {"name": "Wheel", "components": [{"kind": "Spin", "prize": )" + prizes + R"(, "animationCurves": )" + curves +
         R"(, "BetDialogue": "Dialog", "loading": "Loading", "prizes": "Prizes", "opponentname": "Dialog/Name",
         "_player": )" + player + R"(}]},
    {"name": "Prizes", "components": [{"kind": "Label"}]},
    {"name": "Dialog", "active": false, "children": [{"name": "Name", "components": [{"kind": "Label"}]}]},
    {"name": "Loading", "active": false}]})";
}

class SpinTest : public testing_support::EngineTest {
 protected:
  SpinTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerFightKinds(engine::Registry::global());
  }
  void open(const std::string& json) {
    // The scene the wheel leads to has to exist under this name, or the change at the end could
    // not happen.
    openScene(json, {{"PlayerSelection", "", R"({"objects": [{"name": "Choice"}]})"}});
    ticks(1);
    // Both pointers belong to the scene just opened, so they are fetched again each time.
    spin = object("Wheel").getComponent<Spin>();
    audio = object("Main Camera").getComponent<game::AudioScript>();
  }
  void SetUp() override { open(wheelScene("[10, 20, 30, 40, 50, 60, 70, 80]")); }

  float angle() { return game::wheelAngle(object("Wheel")); }
  std::string text(const std::string& name) { return object(name).getComponent<engine::Label>()->text; }
  int clicks() { return audio->buttonClickSource.get()->playCount(); }
  int horns() { return audio->HornClickSource.get()->playCount(); }
  // Whole frames of a spin of `turns` turns, and one more for the float timer.
  void spinFor(int turns) { ticks(turns * 5 * 60 + 1); }

  Spin* spin = nullptr;
  game::AudioScript* audio = nullptr;
};

TEST_F(SpinTest, TurnsThenItemFromTheSharedGeneratorAndPaysTheSegmentUnderThePointer) {
  for (uint64_t seed : {1u, 2u, 3u, 99u}) {
    SCOPED_TRACE(seed);
    open(wheelScene("[10, 20, 30, 40, 50, 60, 70, 80]"));
    eng().log().clear();
    // A marker that shows when the stake is written: it has to survive until the wheel stops and
    // then give way to a number.
    prefs().setString("Bet", "a stake of the wrong kind");
    eng().random().reseed(seed);
    // A second generator with the same seed foretells the draws. It must draw turns before item,
    // as the component does, or both numbers would differ.
    engine::Random expected(seed);
    const int32_t turns = expected.range(1, 4);
    const int32_t item = expected.range(0, 8);

    spin->spin();
    EXPECT_TRUE(spin->startspining);
    EXPECT_FALSE(spin->spinning) << "the spin starts at the next frame step";
    ticks(1);
    EXPECT_TRUE(spin->spinning);
    EXPECT_EQ(spin->randomTime, turns);
    EXPECT_EQ(spin->itemNumber, item);
    EXPECT_TRUE(audio->HornClickSource.get()->isPlaying() || horns() == 1);
    // Stops just short of the end. For two turns that is 597 of 600 frames, and the four ticks
    // below carry the spin past its end.
    ticks(turns * 5 * 60 - 3);
    EXPECT_TRUE(spin->spinning) << "still turning a few frames before " << turns * 5 << " s";
    EXPECT_EQ(prefs().getString("Bet"), "a stake of the wrong kind");
    ticks(4);  // one frame more for the float timer
    ASSERT_FALSE(spin->spinning);
    EXPECT_FALSE(spin->startspining);
    EXPECT_EQ(prefs().getInt("Bet"), 10 * (item + 1));
    EXPECT_EQ(text("Prizes"), "Bet: " + std::to_string(10 * (item + 1)));
    // The added 0.01 folds an angle just below a full circle back to the start: for item 0,
    // 359.995 becomes 0.005 instead of missing 0 by almost 360. Item 3 should rest at 135.
    EXPECT_NEAR(std::fmod(angle() + 0.01f, 360.0f), 45.0f * static_cast<float>(item), 0.05f) << "the segment under the pointer";
    EXPECT_EQ(eng().log().count("Animation Curve is:1"), 1);

    // The waits add up from the stop: no dialog at 0.25 s, dialog at 0.35 s, still the same scene
    // at 2.25 s, the next one at 2.35 s.
    seconds(0.25);
    EXPECT_FALSE(object("Dialog").activeSelf());
    seconds(0.1);
    EXPECT_TRUE(object("Dialog").activeSelf());
    EXPECT_EQ(text("Name"), "INDIA ROOSTER");
    seconds(1.9);
    EXPECT_EQ(eng().scenes().activeName(), "Test");
    EXPECT_FALSE(object("Loading").activeSelf());
    seconds(0.1);
    EXPECT_EQ(eng().scenes().activeName(), "PlayerSelection");
    EXPECT_TRUE(eng().log().contains("scuess"));
  }
}

TEST_F(SpinTest, PressesWhileTurningOnlyClick) {
  spin->spin();
  ticks(1);
  const int32_t turns = spin->randomTime, item = spin->itemNumber;
  // The three presses spread over 60 frames, one second, well inside the shortest spin of 5 s.
  // Each one clicks, which makes four clicks with the first, but the horn sounds once and the
  // draws stay.
  for (int i = 0; i < 3; ++i) {
    spin->spin();
    ticks(20);
  }
  EXPECT_EQ(clicks(), 4);
  EXPECT_EQ(horns(), 1);
  EXPECT_EQ(spin->randomTime, turns);
  EXPECT_EQ(spin->itemNumber, item);
  EXPECT_EQ(eng().log().count("Animation Curve is:1"), 1);
}

TEST_F(SpinTest, SecondSpinBeforeTheSceneChangeStartsFromTheRestAngleAndKeepsTheFirstStake) {
  eng().random().reseed(5);
  spin->spin();
  ticks(1);
  spinFor(spin->randomTime);
  const int32_t stake = prefs().getInt("Bet");
  const float rest = angle();
  spin->spin();
  ticks(1);
  EXPECT_TRUE(spin->spinning);
  EXPECT_EQ(horns(), 2);
  EXPECT_NEAR(angle(), rest, 0.05f) << "the first frame shows the curve at 0";
  // The change of scene set off by the first stop comes while the second spin, at least 5 s long,
  // is still turning. That spin never reaches its end, so the first stake remains stored.
  seconds(2.3);
  EXPECT_EQ(eng().scenes().activeName(), "PlayerSelection");
  EXPECT_EQ(prefs().getInt("Bet"), stake);
}

TEST_F(SpinTest, SegmentAngleDropsTheRemainderOfTheDivision) {
  struct Case {
    int count;
    float angle;
  };
  // The angle is a whole-number division of 360 by the count: 360 / 7 gives 51, not 51.43, and 361
  // prizes give 0.
  for (Case c : {Case{8, 45.0f}, Case{7, 51.0f}, Case{1, 360.0f}, Case{361, 0.0f}}) {
    SCOPED_TRACE(c.count);
    std::string prizes = "[";
    for (int i = 0; i < c.count; ++i) prizes += (i ? ", " : "") + std::to_string(i + 1);
    open(wheelScene(prizes + "]"));
    EXPECT_FLOAT_EQ(spin->anglePerItem, c.angle);
  }
}

TEST_F(SpinTest, WheelWithoutPrizesOrCurvesSaysSoAndNeverSpins) {
  // Each case empties one list and keeps the other filled, so the message has to name the right
  // field.
  for (auto [prizes, curves, field] : {std::tuple{"[]", "[[[0, 0], [1, 1]]]", "'prize'"},
                                        std::tuple{"[100]", "[]", "'animationCurves'"}}) {
    SCOPED_TRACE(field);
    open(wheelScene(prizes, curves));
    EXPECT_EQ(eng().log().countContaining(std::string(field) + " is empty"), 1);
    spin->spin();
    // Sixteen seconds outlast even three turns of 5 s, so a spin that had started would have
    // stored a stake by now. The press is turned away before the click sounds.
    ticks(60 * 16);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(spin->startspining);
    EXPECT_FALSE(prefs().hasKey("Bet"));
    EXPECT_EQ(eng().scenes().activeName(), "Test");
  }
}

TEST_F(SpinTest, UnsetPlayerShowsNoNameAndStillLeadsOn) {
  // With one prize the stake is 10 whatever is drawn. The missing player costs one log line and
  // the name, but the dialog step still goes on to the next scene.
  open(wheelScene("[10]", "[[[0, 0], [1, 1]]]", "null"));
  spin->spin();
  ticks(1);
  spinFor(spin->randomTime);
  seconds(2.35);
  EXPECT_EQ(eng().scenes().activeName(), "PlayerSelection");
  EXPECT_EQ(eng().log().countContaining("'_player' is not set"), 1);
  EXPECT_EQ(prefs().getInt("Bet"), 10);
}

TEST(UpperAscii, LettersOnlyWhateverTheLocale) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The last case has a two-byte UTF-8 letter on each side of a plain t: only the t changes, and
  // the bytes outside ASCII pass through as they are.
  for (Case c : {Case{"India Rooster", "INDIA ROOSTER"}, Case{"PakRooster", "PAKROOSTER"}, Case{"", ""},
                 Case{"uae-7 z", "UAE-7 Z"}, Case{"\xc3\xa9t\xc3\xa9", "\xc3\xa9T\xc3\xa9"}}) {
    EXPECT_EQ(game::upperAscii(c.in), c.out) << c.in;
  }
}

}  // namespace
