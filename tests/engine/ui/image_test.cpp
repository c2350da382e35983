#include "engine/ui/image.h"

#include <cmath>
#include <limits>

#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

using ImageTest = UiTest;

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float set;
    float expected;
  } cases[] = {
      {-1.0f, 0.0f},
      {0.5f, 0.5f},
      {2.0f, 1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
      {-std::numeric_limits<float>::infinity(), 0.0f},
  };
  Image* image = box("Bar", nullptr, {}).addComponent<Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    image->setFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.expected);
  }
}

TEST_F(ImageTest, SceneDataGoesThroughTheClamp) {
  loadScene(R"({"objects": [
    {"name": "Over", "components": [{"kind": "Image", "fillAmount": 2.5, "fillMethod": 2, "color": "#ff000080"}]},
    {"name": "Under", "components": [{"kind": "Image", "fillAmount": -3}]}]})");
  Image* over = world().find("Over")->getComponent<Image>();
  EXPECT_EQ(over->fillAmount(), 1.0f);
  EXPECT_EQ(over->fill(), FillMethod::Radial);
  EXPECT_NEAR(over->color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(world().find("Under")->getComponent<Image>()->fillAmount(), 0.0f);
}

TEST_F(ImageTest, RawImageReplacesWholeTexturesAndCountsVersions) {
  RawImage* raw = box("Map", nullptr, {}).addComponent<RawImage>();
  EXPECT_FALSE(raw->hasTexture());
  EXPECT_EQ(raw->version(), 0u);

  ASSERT_TRUE(raw->setTexture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}));
  EXPECT_EQ(raw->width(), 2);
  EXPECT_EQ(raw->height(), 1);
  EXPECT_EQ(raw->version(), 1u);

  struct Bad {
    const char* name;
    int32_t w, h;
    size_t bytes;
  } bad[] = {{"too few bytes", 2, 2, 12}, {"too many bytes", 1, 1, 8}, {"negative size", -1, -1, 4}, {"empty", 0, 0, 0}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    EXPECT_FALSE(raw->setTexture(b.w, b.h, std::vector<uint8_t>(b.bytes, 7)));
    EXPECT_EQ(raw->version(), 1u);
    EXPECT_EQ(raw->width(), 2);
    EXPECT_EQ(raw->pixels().size(), 8u);
  }
  EXPECT_EQ(engine.log().countContaining("kept the old texture"), 4);

  ASSERT_TRUE(raw->setTexture(1, 1, {1, 2, 3, 4}));
  EXPECT_EQ(raw->version(), 2u);
  EXPECT_EQ(raw->pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace engine::testing_ui
