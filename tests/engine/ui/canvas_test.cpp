#include "engine/ui/canvas.h"

#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

TEST(UiCanvasFit, WindowPixelsMapToCanvasSpaceWithLetterbox) {
  struct Case {
    const char* name;
    Vec2 window;
    Vec2 pixel;   // origin top-left, y down
    Vec2 canvas;  // origin bottom-left, y up
  } cases[] = {
      {"same size: top-left pixel is the canvas top", {1280, 720}, {0, 0}, {0, 720}},
      {"same size: bottom-right", {1280, 720}, {1280, 720}, {1280, 0}},
      {"double size: centre", {2560, 1440}, {1280, 720}, {640, 360}},
      {"wide window: bars at the sides", {1920, 720}, {320, 0}, {0, 720}},
      {"wide window: a point on a bar lies outside", {1920, 720}, {100, 360}, {-220, 360}},
      {"tall window: bars above and below", {1280, 1440}, {640, 360}, {640, 720}},
      {"small window scales up", {640, 360}, {160, 90}, {320, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 got = Canvas::windowToCanvas(c.pixel, c.window);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3f);
    Vec2 back = Canvas::canvasToWindow(got, c.window);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
  }
  EXPECT_EQ(Canvas::windowToCanvas({5, 5}, {0, 0}), Vec2(-1));
}

using UiDrawOrderTest = UiTest;

TEST_F(UiDrawOrderTest, CanvasesBySortOrderThenDepthFirst) {
  GameObject& a = box("A", nullptr, {});
  box("A child", &a, {});
  box("B", nullptr, {});
  GameObject& top = world().createObject("Top canvas");
  top.addComponent<Canvas>()->sortOrder = 5;
  box("Popup", &top, {});
  GameObject& hidden = box("Hidden", nullptr, {});
  hidden.setActive(false);
  GameObject& off = world().createObject("Disabled canvas");
  off.addComponent<Canvas>()->setEnabled(false);
  box("Never", &off, {});
  // A second canvas below another one is just part of it.
  world().createObject("Nested", &top).addComponent<Canvas>()->sortOrder = -100;

  std::vector<std::string> names;
  for (GameObject* o : ui::drawOrder(world())) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "A", "A child", "B", "Top canvas", "Popup", "Nested"}));
}

}  // namespace
}  // namespace engine::testing_ui
