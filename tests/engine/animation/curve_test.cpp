/*
 * Checks curves made of keys, each a time and a value with optional slopes on either side, from
 * plain evaluation up to loading through a scene. The first two tests build curves straight from
 * key lists and sample them. The third parses JSON text with readField, and the last sends the
 * same forms through an engine, using a component kind registered just for it. Most checks are
 * table rows compared within 1e-5, with the row's name or JSON traced so that a failure tells
 * which row broke.
 */
#include "engine/animation/curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/field_readers.h"

namespace engine {
namespace {

// The order inside a CurveKey is time, value, slope in, slope out. With both slopes 0 a quarter of
// the way gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, the cubic ease. With a slope of 4 out of the
// first key the midpoint is 0.5 + 0.125 * 4 = 1.0, where a curve that ignored the slope would give
// 0.5.
TEST(AnimationCurveTest, EvaluatesKeysMidpointsAndClampsOutsideThem) {
  struct Case {
    const char* name;
    std::vector<CurveKey> keys;
    float t;
    float want;
  } cases[] = {
      {"no keys", {}, 0.5f, 0.0f},
      {"single key, before it", {{0.3f, 7.0f}}, 0.0f, 7.0f},
      {"single key, after it", {{0.3f, 7.0f}}, 1.0f, 7.0f},
      {"first end", {{0, 0}, {1, 2}}, 0.0f, 0.0f},
      {"last end", {{0, 0}, {1, 2}}, 1.0f, 2.0f},
      {"two smooth keys run straight", {{0, 0}, {1, 2}}, 0.25f, 0.5f},
      {"clamped before", {{0, 0}, {1, 2}}, -1.0f, 0.0f},
      {"clamped after", {{0, 0}, {1, 2}}, 2.0f, 2.0f},
      {"keys inside [0, 1]: held before", {{0.2f, 1}, {0.8f, 3}}, 0.1f, 1.0f},
      {"keys inside [0, 1]: held after", {{0.2f, 1}, {0.8f, 3}}, 0.9f, 3.0f},
      {"keys inside [0, 1]: midpoint", {{0.2f, 1}, {0.8f, 3}}, 0.5f, 2.0f},
      {"flat tangents ease in and out", {{0, 0, 0.0f, 0.0f}, {1, 1, 0.0f, 0.0f}}, 0.25f, 0.15625f},
      {"given tangents are used", {{0, 0, 0.0f, 4.0f}, {1, 1, 0.0f, 0.0f}}, 0.5f, 1.0f},
      {"a peak stays the peak", {{0, 0}, {0.5f, 1}, {1, 0}}, 0.5f, 1.0f},
      {"keys given out of order", {{1, 2}, {0, 0}}, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(AnimationCurve(c.keys).evaluate(c.t), c.want, 1e-5f);
  }
}

// The first row is the hard one: its slopes are 10 and then about 0.22. Averaging them at the
// middle key would give about 5.1 and carry the curve well past 1.2 before it came back, so
// tangents have to be limited, not just averaged.
TEST(AnimationCurveTest, SmoothTangentsNeverOvershootTheKeys) {
  struct Case {
    const char* name;
    std::vector<CurveKey> keys;
    float low, high;
  } cases[] = {
      {"steep then flat rise", {{0, 0}, {0.1f, 1}, {1, 1.2f}}, 0.0f, 1.2f},
      {"rise and fall", {{0, 0}, {0.3f, 1}, {1, 0}}, 0.0f, 1.0f},
      {"rise to a plateau", {{0, 0}, {0.5f, 1}, {0.6f, 1}, {1, 1}}, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationCurve curve(c.keys);
    // 201 samples 0.005 apart, both ends included, so a bulge between keys shows and not only a
    // wrong value at a key.
    for (int i = 0; i <= 200; ++i) {
      float v = curve.evaluate(static_cast<float>(i) / 200.0f);
      EXPECT_GE(v, c.low - 1e-5f) << "t " << i / 200.0;
      EXPECT_LE(v, c.high + 1e-5f) << "t " << i / 200.0;
    }
  }
}

TEST(AnimationCurveTest, ReadsBothSceneFormsAndRefusesOthers) {
  struct Case {
    const char* json;
    bool ok;
    // The defaults let the refused rows stop after ok, as their t and want are not read.
    float t = 0.0f, want = 0.0f;
  } cases[] = {
      {"[[0, 0], [1, 4]]", true, 0.5f, 2.0f},
      {R"([{"t": 0, "v": 0, "out": 0}, {"t": 1, "v": 1, "in": 0}])", true, 0.25f, 0.15625f},
      {R"([{"t": 0, "v": 3}])", true, 0.9f, 3.0f},
      {"[]", true, 0.5f, 0.0f},
      {"{}", false},
      {"[[0]]", false},
      {"[[0, 1, 2]]", false},
      {R"([{"t": 0}])", false},
      {R"([{"t": 0, "v": "one"}])", false},
      {R"([{"t": 0, "v": 1, "slope": 2}])", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AnimationCurve curve;
    LoadContext ctx;
    // Compares the reader's answer with the row, so a bad form that is accepted fails just like a
    // good one that is refused. An empty list counts as a good form and evaluates to 0.
    ASSERT_EQ(readField(Json::parse(c.json), curve, ctx), c.ok);
    if (c.ok) {
      EXPECT_NEAR(curve.evaluate(c.t), c.want, 1e-5f);
    }
  }
}

// A kind with curve fields, to load curves the way scenes give them.
struct CurveHolder : Component {
  // The names given here are the JSON keys the scene below must use, one for a single curve and
  // one for a list.
  static void describe(KindBuilder<CurveHolder>& k) { k.field("curve", &CurveHolder::curve).field("curves", &CurveHolder::curves); }
  AnimationCurve curve;
  std::vector<AnimationCurve> curves;
};

TEST(AnimationCurveTest, SceneFieldsTakeACurveAndAListOfCurves) {
  Engine::Config config;
  config.echoLog = false;
  Engine engine(std::move(config));
  // The registry is shared by the whole process, so the kind is added only if an earlier run of
  // this test has not done so. It has to be there before the scene that names it opens.
  if (!Registry::global().find("CurveTestHolder")) Registry::global().add<CurveHolder>("CurveTestHolder");
  // The list mixes both forms on purpose: its first curve is written as pairs, its second as an
  // object with one key, which holds 5 everywhere.
  engine.scenes().setBuildList({SceneEntry{"T", "", R"({"objects": [{"name": "H", "components": [
      {"kind": "CurveTestHolder", "curve": [[0, 1], [1, 3]], "curves": [[[0, 0], [1, 1]], [{"t": 0, "v": 5}]]}]}]})"}});
  auto opened = engine.scenes().open("T");
  ASSERT_TRUE(opened.ok()) << opened.error();
  auto* h = engine.world().find("H")->getComponent<CurveHolder>();
  EXPECT_NEAR(h->curve.evaluate(0.5f), 2.0f, 1e-5f);
  // Stops here on a wrong size, as the next lines index both entries.
  ASSERT_EQ(h->curves.size(), 2u);
  EXPECT_NEAR(h->curves[0].evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(h->curves[1].evaluate(0.5f), 5.0f, 1e-5f);

  // A key with three numbers must fail the opening of the whole scene, not leave an empty curve
  // behind, and the error must name the field so that the scene's writer can find it.
  engine.scenes().setBuildList({SceneEntry{"Bad", "", R"({"objects": [{"name": "H", "components": [
      {"kind": "CurveTestHolder", "curve": [[0, 1, 2]]}]}]})"}});
  auto bad = engine.scenes().open("Bad");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("curve"), std::string::npos) << bad.error();
}

}  // namespace
}  // namespace engine
