#include "engine/ui/rect_transform.h"

#include <optional>

#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, CanvasRectFollowsAnchorsPivotSizeParentsAndScale) {
  struct Case {
    const char* name;
    std::optional<Layout> parent;
    Layout child;
    UiRect expected;  // canvas space, y up
  } cases[] = {
      {"centred on the canvas", {}, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}}, {540, 310, 200, 100}},
      {"bottom-left corner", {}, at({10, 20}, {100, 50}), {10, 20, 100, 50}},
      {"top-right corner, y up", {}, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}}, {1170, 670, 100, 40}},
      {"stretched with a margin", {}, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}}, {10, 10, 1260, 700}},
      {"top bar", {}, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}}, {0, 640, 1280, 80}},
      {"offset from the pivot point of a stretched area",
       {},
       {{.25f, .25f}, {.75f, .75f}, {0, 0}, {5, 5}, {0, 0}},
       {325, 185, 640, 360}},
      {"stretched inside a parent", at({640, 360}, {400, 200}), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}},
       {660, 380, 360, 160}},
      {"parent scale shrinks the child about the parent's pivot",
       Layout{{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200}, Vec3{.5f, .5f, 1}},
       {{1, 1}, {1, 1}, {.5f, .5f}, {0, 0}, {100, 100}},
       {715, 385, 50, 50}},
      {"own scale about a corner pivot", {}, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}, Vec3{2, 2, 1}},
       {100, 100, 100, 100}},
      {"scale 0 about a centre pivot", {}, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, Vec3{0, 0, 1}},
       {640, 360, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = c.parent ? &box("Parent", nullptr, *c.parent) : nullptr;
    GameObject& child = box("Child", parent, c.child);
    expectRect(ui::canvasRect(child), c.expected);
    (parent ? parent : &child)->destroy();
    ticks(1);
  }
}

TEST_F(RectTransformTest, ObjectsWithoutRectTransformAreTransparentToLayout) {
  GameObject& panel = box("Panel", nullptr, at({100, 100}, {300, 200}));
  GameObject& group = world().createObject("Group", &panel);
  GameObject& child = box("Child", &group, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
  expectRect(ui::canvasRect(group), {100, 100, 300, 200});
  expectRect(ui::canvasRect(child), {100, 100, 300, 200});
  // The canvas object always covers the reference area, whatever it holds.
  canvas->addComponent<RectTransform>()->sizeDelta = {10, 10};
  expectRect(ui::canvasRect(*canvas), {0, 0, 1280, 720});
}

TEST_F(RectTransformTest, LocalRectAndCornersAreRelativeToThePivot) {
  GameObject& o = box("Box", nullptr, {{0, 0}, {0, 0}, {.25f, 0}, {300, 300}, {100, 40}});
  auto* rt = o.getComponent<RectTransform>();
  expectRect(rt->rect(), {-25, 0, 100, 40});
  auto corners = rt->localCorners();
  EXPECT_EQ(corners[0], Vec2(-25, 0));  // bottom-left
  EXPECT_EQ(corners[1], Vec2(-25, 40));
  EXPECT_EQ(corners[2], Vec2(75, 40));
  EXPECT_EQ(corners[3], Vec2(75, 0));
}

TEST_F(RectTransformTest, SetSizeAccountsForStretchedAnchors) {
  GameObject& parent = box("Parent", nullptr, at({0, 0}, {400, 200}));
  GameObject& o = box("Bar", &parent, {{0, 0}, {1, .5f}, {0, 0}, {0, 0}, {0, 0}});
  auto* rt = o.getComponent<RectTransform>();
  rt->setSize({300, 50});
  EXPECT_EQ(rt->rect().size(), Vec2(300, 50));
  EXPECT_EQ(rt->sizeDelta, Vec2(-100, -50));
}

TEST_F(RectTransformTest, RotationTurnsAboutThePivotAndAChildCanBeSetUpright) {
  GameObject& arrow = box("Arrow", nullptr, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}});
  arrow.transform().setLocalEulerAngles({0, 0, 90});
  auto corners = ui::canvasCorners(arrow);
  // Counterclockwise: the bottom-left corner swings to the bottom right.
  EXPECT_NEAR(corners[0].x, 690, 1e-3f);
  EXPECT_NEAR(corners[0].y, 260, 1e-3f);
  expectRect(ui::canvasRect(arrow), {590, 260, 100, 200});
  EXPECT_NEAR(ui::canvasRotation(arrow), 90, 1e-3f);

  GameObject& marker = box("Marker", &arrow, {{1, .5f}, {1, .5f}, {.5f, .5f}, {0, 0}, {20, 20}});
  EXPECT_NEAR(ui::canvasRotation(marker), 90, 1e-3f);
  marker.transform().setRotation(Quat{1, 0, 0, 0});
  EXPECT_NEAR(std::fmod(ui::canvasRotation(marker) + 180.0f, 360.0f) - 180.0f, 0, 1e-3f);
  expectRect(ui::canvasRect(marker), {630, 450, 20, 20});  // the arrow's right end, now at the top
}

TEST_F(RectTransformTest, PointTestFollowsTheTurnedRectNotItsBounds) {
  GameObject& bar = box("Bar", nullptr, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 20}});
  bar.transform().setLocalEulerAngles({0, 0, 45});
  EXPECT_TRUE(ui::containsCanvasPoint(bar, {700, 420}));   // along the bar
  EXPECT_FALSE(ui::containsCanvasPoint(bar, {700, 300}));  // inside the bounds, off the bar
  bar.transform().setLocalScale({0, 0, 1});
  EXPECT_FALSE(ui::containsCanvasPoint(bar, {640, 360}));
}

}  // namespace
}  // namespace engine::testing_ui
