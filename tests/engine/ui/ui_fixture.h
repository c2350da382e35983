#pragma once
// A fresh engine per test with one canvas, plus builders for UI boxes and
// scenes given as JSON text.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/quiet_engine.h"

namespace engine::testing_ui {

struct Layout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec3 scale{1.0f};
};

// A box of `size` whose bottom-left corner sits at `corner` of the canvas.
inline Layout at(Vec2 corner, Vec2 size) { return {{0, 0}, {0, 0}, {0, 0}, corner, size, Vec3{1.0f}}; }

class UiTest : public testing_support::QuietEngineTest {
 protected:

  GameObject& box(const std::string& name, GameObject* parent, const Layout& l) {
    GameObject& o = world().createObject(name, parent ? parent : canvas);
    auto* rt = o.addComponent<RectTransform>();
    rt->anchorMin = l.anchorMin;
    rt->anchorMax = l.anchorMax;
    rt->pivot = l.pivot;
    rt->anchoredPosition = l.position;
    rt->sizeDelta = l.sizeDelta;
    o.transform().setLocalScale(l.scale);
    return o;
  }

  // Builds the objects of a scene given as JSON text into the world as it is.
  void loadScene(const std::string& json);

  Engine& engine = eng();
  GameObject* canvas = [this] {
    GameObject& o = engine.world().createObject("Canvas");
    o.addComponent<Canvas>();
    return &o;
  }();
};

inline void expectRect(const UiRect& got, const UiRect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

}  // namespace engine::testing_ui
