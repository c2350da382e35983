#include "engine/render/world_drawer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/pictures.h"
#include "engine/ui/raw_image.h"
#include "engine/view/camera.h"
#include "engine/view/mesh_renderer.h"
#include "render_fixture.h"

namespace engine::render::testing {
namespace {

constexpr int kW = 320, kH = 180;
// The cameras' clear colour, #1a334d.
constexpr Rgb kClear{26, 51, 77};

enum class Looks { Clear, Red, Green, Blue };

::testing::AssertionResult looks(Rgb p, Looks want) {
  auto dominant = [](int c, int o1, int o2) { return c > 60 && c > 2 * o1 && c > 2 * o2; };
  bool ok = false;
  switch (want) {
    case Looks::Clear: ok = near(p, kClear); break;
    case Looks::Red: ok = dominant(p.r, p.g, p.b); break;
    case Looks::Green: ok = dominant(p.g, p.r, p.b); break;
    case Looks::Blue: ok = dominant(p.b, p.r, p.g); break;
  }
  if (ok) return ::testing::AssertionSuccess();
  static const char* names[] = {"clear", "red", "green", "blue"};
  return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not "
                                       << names[static_cast<int>(want)];
}

// An engine whose assets hold pure red, green and blue materials, and a
// 320x180 software surface to draw into.
class WorldDrawerTest : public ::testing::Test {
 public:
  WorldDrawerTest() {
    std::filesystem::create_directories(dir / "assets" / "materials");
    for (auto [name, hex] : {std::pair{"wd_red", "#ff0000"}, {"wd_green", "#00ff00"}, {"wd_blue", "#0000ff"}})
      std::ofstream(dir / "assets" / "materials" / (std::string(name) + ".json")) << "{\"color\": \"" << hex << "\"}";
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
  }
  ~WorldDrawerTest() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Opens a scene of `objects` (JSON object entries) and a camera named
  // "Cam" with `camera` as its extra keys (position, rotation).
  void open(const std::string& camera, const std::string& objects, const std::string& cameraFields = "") {
    std::string json = R"({"objects": [{"name": "Cam", )" + camera +
                       R"( "components": [{"kind": "Camera", "clearColor": "#1a334d")" + cameraFields + "}]}" +
                       (objects.empty() ? "" : ", " + objects) + "]}";
    engine.scenes().setBuildList({SceneEntry{"T", "", json}});
    auto s = engine.scenes().open("T");
    ASSERT_TRUE(s.ok()) << s.error() << "\n" << json;
  }
  Camera& camera() { return *engine.world().find("Cam")->getComponent<Camera>(); }

  void draw(SDL_Rect viewport = {0, 0, kW, kH}) {
    drawWorld(renderer, engine.world(), camera(), viewport);
    SDL_RenderFlush(renderer);
  }
  Rgb at(int x, int y) { return pixelOf(surface, x, y); }
  int paintedPixels() {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += !near(at(x, y), kClear);
    return n;
  }

  std::filesystem::path dir = makeTempDir();
  Engine engine{[this] {
    Engine::Config c;
    c.echoLog = false;
    c.assetDir = (dir / "assets").string();
    return c;
  }()};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

std::string box(const std::string& position, const std::string& material, const std::string& extra = "") {
  return R"({"name": "Box", "position": )" + position + extra +
         R"(, "components": [{"kind": "MeshRenderer", "shape": "box", "material": ")" + material + "\"}]}";
}

struct Probe {
  int x, y;
  Looks want;
};

TEST_F(WorldDrawerTest, WhatTheCameraSees) {
  const std::string ahead = R"("position": [0, 0, 0],)";
  struct Case {
    const char* name;
    std::string camera, objects, cameraFields;
    std::vector<Probe> probes;
    bool nothingDrawn = false;
  };
  const std::string ground =
      R"({"name": "Ground", "scale": [200, 1, 200], "components": [{"kind": "MeshRenderer", "shape": "plane", "material": "wd_green"}]})";
  const std::string smallGround =
      R"({"name": "Ground", "scale": [100, 1, 100], "components": [{"kind": "MeshRenderer", "shape": "plane", "material": "wd_green"}]})";
  const std::vector<Case> cases = {
      {"a box ahead fills the centre", ahead, box("[0, 0, 5]", "wd_red"), "", {{160, 90, Looks::Red}, {2, 2, Looks::Clear}, {317, 177, Looks::Clear}}},
      {"a box behind the camera", ahead, box("[0, 0, -5]", "wd_red"), "", {}, true},
      {"a box beyond the far plane", ahead, box("[0, 0, 50]", "wd_red"), R"(, "farClip": 20)", {}, true},
      // Culling whole meshes must never drop one that is partly in view.
      {"a box across the left edge", ahead, box("[-4.9, 0, 5]", "wd_red"), "", {{2, 90, Looks::Red}, {60, 90, Looks::Clear}}},
      {"a box reaching over the far plane", ahead, box("[0, 0, 19.8]", "wd_red"), R"(, "farClip": 20)", {{160, 90, Looks::Red}}},
      {"a turned camera sees what it faces", R"("position": [0, 0, 0], "rotation": [0, 90, 0],)",
       box("[5, 0, 0]", "wd_red") + ", " + box("[0, 0, 5]", "wd_blue"), "", {{160, 90, Looks::Red}, {2, 90, Looks::Clear}}},
      {"a disabled renderer", ahead,
       R"({"name": "Box", "position": [0, 0, 5], "components": [{"kind": "MeshRenderer", "enabled": false, "shape": "box", "material": "wd_red"}]})",
       "", {}, true},
      {"an inactive object", ahead, box("[0, 0, 5]", "wd_red", R"(, "active": false)"), "", {}, true},
      {"an object under an inactive parent", ahead,
       R"({"name": "Parent", "active": false, "children": [)" + box("[0, 0, 5]", "wd_red") + "]}", "", {}, true},
      {"+x is on the screen's right", ahead, box("[2, 0, 5]", "wd_red"), "", {{225, 90, Looks::Red}, {95, 90, Looks::Clear}}},
      {"+y is up on the screen", ahead, box("[0, 1.5, 5]", "wd_red"), "", {{160, 40, Looks::Red}, {160, 140, Looks::Clear}}},
      {"the nearer box wins, listed last", ahead,
       box("[0, 0, 8]", "wd_blue", R"(, "scale": [4, 4, 1])") + ", " + box("[0, 0, 4]", "wd_red"), "",
       {{160, 90, Looks::Red}, {128, 90, Looks::Blue}}},
      {"the nearer box wins, listed first", ahead,
       box("[0, 0, 4]", "wd_red") + ", " + box("[0, 0, 8]", "wd_blue", R"(, "scale": [4, 4, 1])"), "",
       {{160, 90, Looks::Red}, {128, 90, Looks::Blue}}},
      // Both ground triangles reach behind the camera: dropping them instead
      // of clipping leaves the lower half empty.
      {"a ground plane crossing the near plane", R"("position": [0, 2, 0], "rotation": [10, 0, 0],)", ground, "",
       {{160, 175, Looks::Green}, {5, 120, Looks::Green}, {160, 100, Looks::Green}, {160, 10, Looks::Clear}}},
      // The box's faces lie beyond the centre of the ground triangle under
      // it, so a plain centre-depth order would paint the ground over it.
      {"a box standing far out on the ground", R"("position": [0, 5, -10], "rotation": [20, 0, 0],)",
       smallGround + ", " + box("[0, 1, 20]", "wd_red", R"(, "scale": [2, 2, 2])"), "",
       {{160, 57, Looks::Red}, {160, 170, Looks::Green}}},
      // The same for a thin disc: the box's centre lies beyond the disc's.
      {"a box standing on the far half of a disc", R"("position": [0, 3, -6], "rotation": [20, 0, 0],)",
       R"({"name": "Disc", "position": [0, -0.05, 0], "scale": [6, 0.1, 6], "components": [{"kind": "MeshRenderer", "shape": "cylinder", "material": "wd_green"}]}, )" +
           box("[0, 0.5, 2]", "wd_red", R"(, "scale": [0.4, 1, 0.4])"),
       "", {{160, 89, Looks::Red}, {160, 120, Looks::Green}}},
      {"an orthographic camera looking down", R"("position": [0, 10, 0], "rotation": [90, 0, 0],)",
       box("[3, 0, 0]", "wd_red") + ", " + box("[0, 0, 3]", "wd_blue"), R"(, "orthographic": true, "orthographicSize": 5)",
       {{214, 90, Looks::Red}, {160, 36, Looks::Blue}, {160, 90, Looks::Clear}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.camera, c.objects, c.cameraFields);
    draw();
    for (const Probe& p : c.probes) EXPECT_TRUE(looks(at(p.x, p.y), p.want)) << "at " << p.x << ", " << p.y;
    if (c.nothingDrawn) {
      EXPECT_EQ(paintedPixels(), 0);
    }
  }
}

TEST_F(WorldDrawerTest, FacesAreShadedButNeverBlack) {
  // Seen from above and to the front-left: the top, the front and a side.
  open(R"("position": [-3, 4, -3],)", box("[0, 0, 0]", "wd_red", R"(, "scale": [2, 2, 2])"));
  camera().object().transform().lookAt(Vec3{0.0f});
  draw();
  std::vector<int> reds;
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2) {
      Rgb p = at(x, y);
      if (looks(p, Looks::Red) && std::find(reds.begin(), reds.end(), p.r) == reds.end()) reds.push_back(p.r);
    }
  EXPECT_GE(reds.size(), 3u) << "three visible faces take three shades";
  for (int r : reds) EXPECT_GT(r, 90);
}

// What stands on a long thin road box keeps its pixels, seen from behind at
// about 14 m: the road is ground, painted beneath whatever stands on it.
TEST_F(WorldDrawerTest, NothingStandingOnARoadDisappears) {
  auto part = [](const char* position, const char* scale) {
    return box(position, "wd_red", std::string(R"(, "scale": )") + scale);
  };
  struct Case {
    const char* name;
    std::string standing;
  };
  const Case cases[] = {
      {"a figure", part("[-0.13, 0.45, 0]", "[0.22, 0.9, 0.25]") + ", " + part("[0.13, 0.45, 0]", "[0.22, 0.9, 0.25]") +
                       ", " + part("[0, 1.2, 0]", "[0.55, 0.65, 0.32]") + ", " + part("[0, 1.68, 0]", "[0.3, 0.3, 0.3]")},
      {"a car", part("[0, 0.75, 0]", "[2, 0.7, 4.2]") + ", " + part("[0, 1.45, -0.3]", "[1.7, 0.7, 2.2]")},
  };
  const std::string road = box("[0, 0.03, 0]", "wd_blue", R"(, "scale": [8, 0.06, 200])");
  const std::string marking = box("[0, 0.065, 0]", "wd_green", R"(, "scale": [0.25, 0.01, 200])");
  const std::string camera = R"("position": [0, 4, -14], "rotation": [12, 0, 0],)";
  auto reds = [this] {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += looks(at(x, y), Looks::Red);
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(camera, c.standing);
    draw();
    const int alone = reds();
    ASSERT_GT(alone, 50);
    open(camera, road + ", " + marking + ", " + c.standing);
    draw();
    EXPECT_GT(reds(), alone * 9 / 10);
    // The marking on the road stays seen too, in front of the standing shape.
    EXPECT_TRUE(looks(at(160, 170), Looks::Green));
  }
}

// Near faces are filled row by row, far ones by the renderer's triangles:
// two faces sharing an edge must cover it between them whichever way each
// is painted, so no clear pixel lies inside a convex shape's outline. The
// distances sweep every face across the switch between the two ways; the
// plane, turned across the view, shows a thin far half beside a broad near one.
TEST_F(WorldDrawerTest, NoGapOpensBetweenTheFacesOfAShape) {
  struct Case {
    const char* name;
    std::string camera;
    const char* shape;
    const char* rotation;
    const char* scale;
    std::vector<float> distances;
    std::string cameraFields;
  };
  const std::vector<float> sweep = {1.6f, 1.9f, 2.3f, 2.8f, 3.4f, 4.2f, 5.2f, 6.5f, 8.0f, 10.0f};
  const std::vector<Case> cases = {
      {"a sphere", R"("position": [0, 0, 0],)", "sphere", "[0, 0, 0]", "[1, 1, 1]", sweep},
      {"a squashed sphere from above", R"("position": [0, 1.5, 0], "rotation": [25, 0, 0],)", "sphere", "[0, 30, 0]",
       "[1.3, 0.8, 1]", sweep},
      {"a cylinder", R"("position": [0, 1, 0], "rotation": [15, 0, 0],)", "cylinder", "[10, 20, 0]", "[1, 1, 1]", sweep},
      {"a cone", R"("position": [0, 1, 0], "rotation": [10, 0, 0],)", "cone", "[0, 15, 0]", "[1, 1, 1]", sweep},
      {"a turned box", R"("position": [0, 1, 0], "rotation": [20, 0, 0],)", "box", "[0, 35, 0]", "[1, 1, 1]", sweep},
      // A wide view, so that both halves are small enough for one to go to
      // triangles.
      {"a plane across the view", R"("position": [-0.5, 0.3, 0],)", "plane", "[0, 40, 0]", "[1, 1, 1]",
       {1.12f, 1.16f, 1.2f, 1.24f}, R"(, "fieldOfView": 120)"},
  };
  for (const Case& c : cases)
    for (float distance : c.distances) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(distance));
      open(c.camera, R"({"name": "Shape", "position": [0, 0, )" + std::to_string(distance) + R"(], "rotation": )" +
                         c.rotation + R"(, "scale": )" + c.scale +
                         R"(, "components": [{"kind": "MeshRenderer", "shape": ")" + c.shape +
                         R"(", "material": "wd_red"}]})",
           c.cameraFields);
      draw();
      std::vector<bool> painted(kW * kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) painted[y * kW + x] = !near(at(x, y), kClear);
      // A gap pixel has paint on both sides along its row and its column.
      auto paintedAlong = [&](int x, int y, int dx, int dy) {
        for (x += dx, y += dy; x >= 0 && y >= 0 && x < kW && y < kH; x += dx, y += dy)
          if (painted[y * kW + x]) return true;
        return false;
      };
      int gaps = 0, shown = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          if (painted[y * kW + x] || !paintedAlong(x, y, -1, 0) || !paintedAlong(x, y, 1, 0) ||
              !paintedAlong(x, y, 0, -1) || !paintedAlong(x, y, 0, 1))
            continue;
          if (++gaps <= 3) ADD_FAILURE() << "a clear pixel at " << x << ", " << y << " inside the outline";
        }
      for (bool p : painted) shown += p;
      EXPECT_GT(shown, 100) << "the shape is in view";
      EXPECT_EQ(gaps, 0);
    }
}

TEST_F(WorldDrawerTest, DrawsOnlyInsideItsViewportAndRestoresIt) {
  // Near enough that its faces are filled as spans, not triangles.
  open(R"("position": [0, 0, 0],)", box("[0, 0, 2]", "wd_red"));
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect before;
  SDL_RenderGetViewport(renderer, &before);
  draw({160, 0, 160, 180});
  EXPECT_TRUE(near(at(10, 10), kBlack));
  EXPECT_TRUE(near(at(150, 90), kBlack));
  EXPECT_TRUE(looks(at(240, 90), Looks::Red));
  EXPECT_TRUE(looks(at(200, 60), Looks::Red));
  EXPECT_TRUE(looks(at(165, 5), Looks::Clear));
  SDL_Rect after;
  SDL_RenderGetViewport(renderer, &after);
  EXPECT_TRUE(SDL_RectEquals(&before, &after));
}

// Pictures of 64x64 in the assets: "quarters" has a red top left, a blue top
// right and a green bottom half; "thirds" red, green and blue columns of 24,
// 16 and 24 pixels; "solid_blue" is blue. Materials "wd_white" and
// "wd_pictured" (white, with "quarters" as its picture).
class PicturedPlaneTest : public WorldDrawerTest {
 public:
  PicturedPlaneTest() {
    std::filesystem::create_directories(dir / "assets" / "pictures");
    writePicture("quarters", [](int x, int y) { return y >= 32 ? 0xff00ff00u : x < 32 ? 0xffff0000u : 0xff0000ffu; });
    writePicture("thirds", [](int x, int) { return x < 24 ? 0xffff0000u : x < 40 ? 0xff00ff00u : 0xff0000ffu; });
    writePicture("solid_blue", [](int, int) { return 0xff0000ffu; });
    std::ofstream(dir / "assets" / "materials" / "wd_white.json") << R"({"color": "#ffffff"})";
    std::ofstream(dir / "assets" / "materials" / "wd_pictured.json") << R"({"color": "#ffffff", "picture": "quarters"})";
    if (renderer) textures = std::make_unique<PictureTextures>(*renderer, library, engine.log());
  }
  ~PicturedPlaneTest() override { textures.reset(); }  // before the renderer goes

  template <class Pixel>
  void writePicture(const std::string& name, Pixel pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = pixel(x, y);
    EXPECT_EQ(IMG_SavePNG(s, (dir / "assets" / "pictures" / (name + ".png")).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }

  void drawWithPictures(bool withPictures = true) {
    drawWorld(renderer, engine.world(), camera(), {0, 0, kW, kH}, withPictures ? textures.get() : nullptr);
    SDL_RenderFlush(renderer);
  }
  std::vector<uint32_t> pixels() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
      out.insert(out.end(), row, row + kW);
    }
    return out;
  }

  PictureLibrary library{engine.assetDir()};
  std::unique_ptr<PictureTextures> textures;
};

// A 4 m square board 5 m ahead, turned to face the camera.
std::string board(const std::string& material) {
  return R"({"name": "Board", "position": [0, 0, 5], "rotation": [-90, 0, 0], "scale": [4, 1, 4], "components": [{"kind": "MeshRenderer", "shape": "plane", "material": ")" +
         material + R"("}]})";
}

TEST_F(PicturedPlaneTest, APlaneShowsItsPictureUprightOrItsColour) {
  const std::string ahead = R"("position": [0, 0, 0],)";
  const std::vector<Probe> quarters = {{130, 60, Looks::Red}, {190, 60, Looks::Blue}, {130, 125, Looks::Green},
                                       {190, 125, Looks::Green}, {20, 90, Looks::Clear}};
  struct Case {
    const char* name;
    std::string camera, objects, mainTexture;
    bool withPictures;
    std::vector<Probe> probes;
    std::string logged = "";
    std::string cameraFields = "";
  };
  const std::vector<Case> cases = {
      {"the renderer's main texture", ahead, board("wd_white"), "quarters", true, quarters},
      {"the material's picture", ahead, board("wd_pictured"), "", true, quarters},
      {"the main texture before the material's", ahead, board("wd_pictured"), "solid_blue", true,
       {{130, 60, Looks::Blue}, {130, 125, Looks::Blue}}},
      {"no textures to draw with: the colour", ahead, board("wd_red"), "quarters", false,
       {{130, 60, Looks::Red}, {190, 60, Looks::Red}, {160, 125, Looks::Red}}},
      {"a missing picture: the colour", ahead, board("wd_red"), "no_such_picture", true,
       {{130, 60, Looks::Red}, {190, 125, Looks::Red}}, "Picture 'no_such_picture' is missing"},
      // Ground reaching behind the camera: the picture's coordinates are cut
      // with the triangles, so its near (-z) half still lies at the bottom.
      {"a pictured ground crossing the near plane", R"("position": [0, 2, -10], "rotation": [10, 0, 0],)",
       R"({"name": "Ground", "scale": [200, 1, 200], "components": [{"kind": "MeshRenderer", "shape": "plane", "material": "wd_white"}]})",
       "quarters", true, {{160, 175, Looks::Green}, {60, 75, Looks::Red}, {260, 75, Looks::Blue}}},
      // A near plane far out cuts a long strip of ground across its
      // columns: each cut corner keeps the picture point it lies on.
      {"a pictured ground cut by the near plane", R"("position": [0, 1.5, -3], "rotation": [30, 0, 0],)",
       R"({"name": "Ground", "scale": [6, 1, 200], "components": [{"kind": "MeshRenderer", "shape": "plane", "material": "wd_white"}]})",
       "thirds", true,
       {{100, 100, Looks::Red}, {140, 100, Looks::Green}, {190, 100, Looks::Green}, {220, 100, Looks::Blue}, {160, 125, Looks::Clear}},
       "", R"(, "nearClip": 2.5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.camera, c.objects, c.cameraFields);
    GameObject* pictured = engine.world().find("Board") ? engine.world().find("Board") : engine.world().find("Ground");
    pictured->getComponent<MeshRenderer>()->mainTexture = c.mainTexture;
    drawWithPictures(c.withPictures);
    for (const Probe& p : c.probes) EXPECT_TRUE(looks(at(p.x, p.y), p.want)) << "at " << p.x << ", " << p.y;
    if (!c.logged.empty()) {
      EXPECT_EQ(engine.log().countContaining(c.logged), 1);
    }
  }
}

TEST_F(PicturedPlaneTest, ABoardFacingTheCameraHasNoGapsBetweenItsCells) {
  open(R"("position": [0, 0, 0],)", board("wd_pictured"));
  drawWithPictures();
  int gaps = 0;
  for (int y = 31; y < 150; ++y)
    for (int x = 100; x < 220; ++x) gaps += looks(at(x, y), Looks::Clear);
  EXPECT_EQ(gaps, 0);
}

TEST_F(PicturedPlaneTest, WhatHasNoPicturePaintsAsWithoutTextures) {
  open(R"("position": [-3, 4, -3],)", board("wd_green") + ", " + box("[1, 0, 3]", "wd_red", R"(, "scale": [2, 2, 2])"));
  camera().object().transform().lookAt(Vec3{0, 0, 4});
  drawWithPictures(false);
  const std::vector<uint32_t> plain = pixels();
  drawWithPictures(true);
  EXPECT_TRUE(plain == pixels());
}

// Plain opaque faces filled straight into the surface, nearest first and
// each pixel once, must leave the very bytes the renderer leaves drawing
// every face in turn: around a viewport, beside pictured and translucent
// faces, under faces cut by the near plane.
TEST_F(PicturedPlaneTest, FillingTheSurfaceDirectlyLeavesTheSameBytes) {
  std::ofstream(dir / "assets" / "materials" / "wd_glass.json") << R"({"color": "#ffffff80"})";
  const std::string scene =
      R"({"name": "Ground", "scale": [200, 1, 200], "components": [{"kind": "MeshRenderer", "shape": "plane", "material": "wd_green"}]}, )"
      R"({"name": "Road", "position": [0, 0.05, 0], "scale": [3, 0.1, 80], "components": [{"kind": "MeshRenderer", "shape": "box", "material": "wd_blue"}]}, )" +
      box("[1, 1, 6]", "wd_red", R"(, "rotation": [10, 35, 5], "scale": [2, 2, 2])") + ", " +
      box("[-1.5, 0.5, 9]", "wd_blue", R"(, "scale": [3, 1, 1])") + ", " +
      box("[0.5, 0.5, 4]", "wd_glass") + ", " + board("wd_pictured") +
      R"(, {"name": "Ball", "position": [-2, 1, 5], "components": [{"kind": "MeshRenderer", "shape": "sphere", "material": "wd_red"}]})"
      R"(, {"name": "Far", "position": [3, 0.5, 40], "components": [{"kind": "MeshRenderer", "shape": "cone", "material": "wd_red"}]})";
  struct Case {
    const char* name;
    std::string camera;
    SDL_Rect viewport;
    bool withPictures;
  };
  const Case cases[] = {
      {"standing over the ground", R"("position": [0, 2, -1], "rotation": [12, 0, 0],)", {0, 0, kW, kH}, true},
      {"from above, without pictures", R"("position": [-4, 6, 0], "rotation": [35, 20, 0],)", {0, 0, kW, kH}, false},
      {"in a viewport", R"("position": [0, 2, -1], "rotation": [12, 0, 0],)", {37, 21, 200, 121}, true},
      {"low, the road crossing the near plane", R"("position": [0.3, 0.4, 1], "rotation": [3, -8, 0],)", {0, 0, kW, kH}, true},
  };
  auto paintOnce = [&](const Case& c, bool direct) {
    // What lies around the viewport must stay as it was.
    SDL_FillRect(surface, nullptr, 0xff123456u);
    drawWorld(renderer, engine.world(), camera(), c.viewport, c.withPictures ? textures.get() : nullptr,
              direct ? surface : nullptr);
    SDL_RenderFlush(renderer);
    return pixels();
  };
  auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.camera, scene);
    const std::vector<uint32_t> throughRenderer = paintOnce(c, false);
    // Painted, then kept, then put back: the same each time.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(differing(throughRenderer, paintOnce(c, true)), 0) << "frame " << frame;
    EXPECT_GT(paintedPixels(), 1000) << "the scene is in view";
    // What was kept is not put back once the view changes.
    engine.world().find("Ball")->transform().setPosition({-1.0f, 1.0f, 5.0f});
    EXPECT_EQ(differing(paintOnce(c, false), paintOnce(c, true)), 0) << "after a move";
  }
}

// A window's renderer queues what it is given, unlike one made over a
// surface: a large translucent face, sent as row fills, lies behind an
// opaque one filled straight into the window's surface, and must stay so.
TEST_F(PicturedPlaneTest, FillingAWindowsSurfaceDirectlyKeepsTheQueuedFacesBehind) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("T", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* queued = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Surface* target = queued ? SDL_GetWindowSurface(window) : nullptr;
  ASSERT_NE(target, nullptr) << SDL_GetError();
  ASSERT_EQ(target->format->BytesPerPixel, 4);

  std::ofstream(dir / "assets" / "materials" / "wd_glass.json") << R"({"color": "#ffffff80"})";
  open(R"("position": [0, 0, 0],)", box("[0, 0, 8]", "wd_glass", R"(, "scale": [4, 4, 1])") + ", " +
                                        box("[0, 0, 4]", "wd_red"));
  auto paintOnce = [&](bool direct) {
    drawWorld(queued, engine.world(), camera(), {0, 0, kW, kH}, nullptr, direct ? target : nullptr);
    SDL_RenderFlush(queued);
    std::vector<uint32_t> out;
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) + y * target->pitch);
      out.insert(out.end(), row, row + kW);
    }
    return out;
  };
  const std::vector<uint32_t> throughRenderer = paintOnce(false);
  const std::vector<uint32_t> direct = paintOnce(true);
  int differing = 0;
  for (size_t i = 0; i < direct.size(); ++i) differing += direct[i] != throughRenderer[i];
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(looks(pixelOf(target, kW / 2, kH / 2), Looks::Red)) << "the red box is in front";

  SDL_DestroyRenderer(queued);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A top-down camera renders into a 64x32 raw image; a red box lies below it.
class CameraTargetTest : public WorldDrawerTest {
 public:
  void SetUp() override {
    open(R"("position": [0, 10, 0], "rotation": [90, 0, 0],)",
         R"({"name": "Minimap", "components": [{"kind": "RawImage"}]}, )" + box("[0, 0, 0]", "wd_red", R"(, "scale": [4, 1, 4])"),
         R"(, "targetImage": "Minimap", "targetWidth": 64, "targetHeight": 32)");
    image = engine.world().find("Minimap")->getComponent<RawImage>();
  }
  Rgb pixel(int x, int y) const {
    const uint8_t* p = image->pixels().data() + (static_cast<size_t>(y) * image->width() + x) * 4;
    return {p[0], p[1], p[2]};
  }
  RawImage* image = nullptr;
};

TEST_F(CameraTargetTest, RendersTheViewIntoTheImage) {
  renderCameraTargets(renderer, engine.world());
  ASSERT_TRUE(image->hasTexture());
  EXPECT_EQ(image->width(), 64);
  EXPECT_EQ(image->height(), 32);
  EXPECT_TRUE(looks(pixel(32, 16), Looks::Red));
  EXPECT_TRUE(looks(pixel(1, 1), Looks::Clear));
  EXPECT_EQ(image->pixels()[3], 255) << "opaque";
  EXPECT_EQ(Camera::active(engine.world()), nullptr) << "a target camera is not the screen's";
}

TEST_F(CameraTargetTest, UpdatesEveryIntervalAndAtOnceForANewSize) {
  renderCameraTargets(renderer, engine.world());
  const uint64_t first = image->version();
  engine.world().find("Box")->transform().setPosition({100, 0, 0});
  for (int i = 1; i < kTargetInterval; ++i) {
    renderCameraTargets(renderer, engine.world());
    EXPECT_EQ(image->version(), first);
  }
  renderCameraTargets(renderer, engine.world());
  EXPECT_GT(image->version(), first);
  EXPECT_TRUE(looks(pixel(32, 16), Looks::Clear)) << "the box moved away";

  camera().targetWidth = 40;
  renderCameraTargets(renderer, engine.world());
  EXPECT_EQ(image->width(), 40);
}

TEST_F(CameraTargetTest, AViewThatStaysTheSameKeepsItsImage) {
  auto renderAfterInterval = [this] {
    for (int i = 0; i < kTargetInterval; ++i) renderCameraTargets(renderer, engine.world());
    return image->version();
  };
  renderAfterInterval();
  const uint64_t settled = renderAfterInterval();
  EXPECT_EQ(renderAfterInterval(), settled) << "nothing in view changed";
  engine.world().find("Box")->transform().setPosition({100, 0, 0});
  EXPECT_GT(renderAfterInterval(), settled);
  EXPECT_TRUE(looks(pixel(32, 16), Looks::Clear)) << "the box moved away";
}

TEST_F(CameraTargetTest, ASwitchedOffCameraOrImageIsNotRendered) {
  for (bool cameraOff : {true, false}) {
    SCOPED_TRACE(cameraOff ? "camera off" : "image off");
    SetUp();
    (cameraOff ? static_cast<Component&>(camera()) : *image).setEnabled(false);
    renderCameraTargets(renderer, engine.world());
    EXPECT_FALSE(image->hasTexture());
  }
}

}  // namespace
}  // namespace engine::render::testing
