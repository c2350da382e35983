#pragma once
// An engine with one canvas, its assets in a fresh temporary folder, and a
// 1280x720 offscreen frame to paint it into and read pixels back.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/frame_painter.h"
#include "engine/render/pictures.h"
#include "engine/render/sdl_setup.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/quiet_engine.h"

namespace engine::render::testing {

struct Rgb {
  int r, g, b;
};
inline constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

inline std::filesystem::path makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rooster-render-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
  return pattern;
}

// Reads a pixel of any surface as 8-bit rgb.
inline Rgb pixelOf(SDL_Surface* s, int x, int y) {
  Uint32 value = 0;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(value, s->format, &r, &g, &b);
  return {r, g, b};
}

inline ::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

// A fresh temporary folder, removed with all it holds once the rest is gone.
struct TempFolder {
  std::filesystem::path dir = makeTempDir();
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

class RenderTest : public TempFolder, public testing_support::QuietEngineTest {
 public:
  RenderTest() : QuietEngineTest((dir / "assets").string()) {
    auto s = initImageAndText();
    EXPECT_TRUE(s.ok()) << s.error();
    auto f = OffscreenFrame::make(pictures, engine.log());
    EXPECT_TRUE(f.ok()) << f.error();
    if (f) frame = std::move(f.value());
  }
  ~RenderTest() override { frame.reset(); }

  // A box whose bottom-left corner sits at `corner` of its parent (canvas space).
  GameObject& box(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = world().createObject(name, parent ? parent : canvas);
    auto* rt = o.addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0.0f};
    rt->anchoredPosition = corner;
    rt->sizeDelta = size;
    return o;
  }
  Image& image(GameObject& o, Vec4 color) {
    Image* i = o.addComponent<Image>();
    i->color = color;
    return *i;
  }
  // A full-canvas red background.
  void redBackground() { image(world().createObject("Background", canvas), {1, 0, 0, 1}); }

  void paint() { frame->painter().paint(world(), nullptr); }
  // The frame's pixel at a canvas point (y up).
  Rgb at(Vec2 canvasPoint) {
    return pixelOf(frame->surface(), static_cast<int>(canvasPoint.x),
                   static_cast<int>(Canvas::referenceHeight - canvasPoint.y));
  }

  Engine& engine = eng();
  PictureLibrary pictures{engine.assetDir()};
  std::unique_ptr<OffscreenFrame> frame;
  GameObject* canvas = [this] {
    GameObject& o = engine.world().createObject("Canvas");
    o.addComponent<Canvas>();
    return &o;
  }();
};

}  // namespace engine::render::testing
