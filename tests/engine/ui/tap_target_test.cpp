#include "engine/ui/tap_target.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

class HitTest : public UiTest {
 protected:
  // A tappable box: an Image and a Button.
  GameObject& button(const std::string& name, GameObject* parent, const Layout& l) {
    GameObject& o = box(name, parent, l);
    o.addComponent<Image>();
    o.addComponent<Button>();
    return o;
  }
  std::string hitName(Vec2 p) {
    Button* b = ui::hitTest(world(), p);
    return b ? b->object().name() : "";
  }
};

TEST_F(HitTest, WhatLiesOverAButtonDecidesWhetherItIsReached) {
  enum class CoverButton { None, Interactable, NotInteractable, Disabled };
  struct Case {
    const char* name;
    CoverButton button;
    bool active = true;
    bool imageEnabled = true;
    bool raycastTarget = true;
    const char* expected;  // at a point both cover; "" for nothing
  } cases[] = {
      {"the later of two overlapping buttons is on top", CoverButton::Interactable, true, true, true, "Cover"},
      {"a panel without a button blocks the one below", CoverButton::None, true, true, true, ""},
      {"an inactive cover is skipped", CoverButton::Interactable, false, true, true, "Back"},
      {"a non-interactable top button yields nothing", CoverButton::NotInteractable, true, true, true, ""},
      {"a disabled top button yields nothing", CoverButton::Disabled, true, true, true, ""},
      {"a disabled Image does not block", CoverButton::None, true, false, true, "Back"},
      {"an Image that is no raycast target does not block", CoverButton::None, true, true, false, "Back"},
  };
  button("Back", nullptr, at({100, 100}, {200, 100}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& cover = box("Cover", nullptr, at({150, 100}, {200, 100}));
    auto* image = cover.addComponent<Image>();
    image->raycastTarget = c.raycastTarget;
    image->setEnabled(c.imageEnabled);
    if (c.button != CoverButton::None) {
      auto* b = cover.addComponent<Button>();
      b->interactable = c.button != CoverButton::NotInteractable;
      b->setEnabled(c.button != CoverButton::Disabled);
    }
    cover.setActive(c.active);

    EXPECT_EQ(hitName({200, 150}), c.expected);
    EXPECT_EQ(hitName({120, 150}), "Back");  // outside the cover
    EXPECT_EQ(hitName({50, 50}), "");
    cover.destroy();
    ticks(1);
  }
}

TEST_F(HitTest, DrawOrderAcrossCanvasesAndDownTheHierarchy) {
  GameObject& parent = button("Parent", nullptr, at({0, 0}, {400, 400}));
  button("Child", &parent, at({0, 0}, {100, 100}));
  EXPECT_EQ(hitName({50, 50}), "Child");
  EXPECT_EQ(hitName({200, 200}), "Parent");

  // Made later but sorted below: the first canvas stays on top.
  canvas->getComponent<Canvas>()->sortOrder = 1;
  GameObject& under = world().createObject("Under canvas");
  under.addComponent<Canvas>();
  button("Under", &under, at({0, 0}, {1280, 720}));
  EXPECT_EQ(hitName({50, 50}), "Child");
  EXPECT_EQ(hitName({1000, 600}), "Under");

  canvas->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(hitName({50, 50}), "Under");
}

TEST_F(HitTest, GraphicsReachTheNearestButtonAbove) {
  GameObject& b = button("Play", nullptr, at({100, 100}, {300, 100}));
  GameObject& icon = box("Icon", &b, at({10, 10}, {40, 40}));
  icon.addComponent<RawImage>();
  GameObject& text = box("Caption", &b, at({300, 0}, {200, 100}));  // sticks out past the button
  text.addComponent<Label>()->text = "Play";
  EXPECT_EQ(ui::topmostGraphicAt(world(), {120, 120}), icon.getComponent<RawImage>());
  EXPECT_EQ(hitName({120, 120}), "Play");
  EXPECT_EQ(hitName({450, 150}), "");  // labels catch no taps
}

TEST_F(HitTest, FindButtonByNameLooksAtActiveObjectsOnly) {
  GameObject& hidden = button("Start", nullptr, {});
  hidden.setActive(false);
  EXPECT_EQ(ui::findButtonByName(world(), "Start"), nullptr);

  GameObject& shown = button("Start", nullptr, {});
  Button* found = ui::findButtonByName(world(), "Start");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(&found->object(), &shown);
  EXPECT_TRUE(found->clickable());

  found->interactable = false;
  EXPECT_EQ(ui::findButtonByName(world(), "Start"), found);  // still found: the caller explains
  EXPECT_FALSE(found->clickable());
  box("Title", nullptr, {}).addComponent<Image>();
  EXPECT_EQ(ui::findButtonByName(world(), "Title"), nullptr);
}

TEST_F(HitTest, InstalledTapsClickButtonsByPointAndByObject) {
  GameObject& ok = button("Ok", nullptr, at({0, 0}, {100, 100}));
  GameObject& title = box("Title", nullptr, at({500, 500}, {100, 100}));
  int clicks = 0;
  ok.getComponent<Button>()->addListener([&] { ++clicks; });

  engine.input().queueTapAt({50, 50});
  EXPECT_EQ(clicks, 0);  // taps take effect in the next tick
  ticks(1);
  EXPECT_EQ(clicks, 1);
  engine.input().queueTapAt({300, 300});  // nothing there
  engine.input().queueTap(ok.id());
  ticks(1);
  EXPECT_EQ(clicks, 2);

  engine.input().queueTap(title.id());
  ObjectId gone = box("Gone", nullptr, {}).id();
  world().get(gone)->destroy();
  engine.input().queueTap(gone);
  ticks(1);
  EXPECT_TRUE(engine.log().contains("Tapped object 'Title' has no button."));
  EXPECT_EQ(engine.log().countContaining("no longer exists"), 1);
}

}  // namespace
}  // namespace engine::testing_ui
