// Drawing the world view of a village of 300 primitives (ground, road,
// houses with roofs, trees, fences, rocks, hay, roosters and cars) seen from
// above at an angle, in SDL's software renderer. Budget: 8 ms a 1280x720
// frame.
//
// BM_WorldFrame times one frame to the screen; BM_MinimapUpdate one 256x256
// top-down render of the same village into a raw image (the minimap, which
// renders every kTargetInterval-th frame).

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/kinds.h"
#include "engine/render/world_drawer.h"
#include "engine/scene/registry.h"
#include "engine/ui/raw_image.h"
#include "engine/view/camera.h"
#include "engine/view/mesh_renderer.h"

namespace {

using engine::Primitive;
using engine::Vec3;

// Builds one fixed village and times two views of it. The constructor fills the world through add,
// which counts the primitives, then creates an angled camera, a top-down camera and the raw image
// for the minimap. BM_WorldFrame draws through the first camera into a surface of its own.
// BM_MinimapUpdate must first point the top-down camera at the raw image, because the constructor
// leaves that link unset. The benchmarks never tick the engine; they call the drawing functions
// directly.
class Village {
 public:
  Village() : engine_(quiet()) {
    add(Primitive::Plane, "grass", {0, 0, 10}, {120, 1, 120});
    add(Primitive::Plane, "road", {0, 0.01f, 10}, {6, 1, 120});
    for (int i = 0; i < 10; ++i) add(Primitive::Plane, "road_line", {0, 0.02f, -40.0f + 11.0f * i}, {0.3f, 1, 4});
    for (int i = 0; i < 16; ++i) {  // 48: walls, roof, door
      // Odd houses stand at positive x, even ones at negative, four to a row in z. House 5 is at x
      // = 9 + 7 = 16, z = -15 + 14 = -1.
      float x = (i % 2 ? 1.0f : -1.0f) * (9.0f + (i % 4) * 7.0f), z = -15.0f + (i / 4) * 14.0f;
      add(Primitive::Box, "wall", {x, 2, z}, {5, 4, 5});
      add(Primitive::Cone, i % 3 ? "roof" : "barn_red", {x, 5.5f, z}, {7, 3, 7});
      // With a unit box, the door fills z - 2.6 to z - 2.5 and so sits against the wall's face
      // rather than inside it.
      add(Primitive::Box, "wood", {x, 1, z - 2.55f}, {1.2f, 2, 0.1f});
    }
    for (int i = 0; i < 30; ++i) {  // 60: trunk and crown
      // The remainders by 3 and 4 shift trees off a strict grid: tree 14 gets x = -45 + 40 + 2 =
      // -3 and z = -20 + 25 + 4 = 9.
      float x = -45.0f + (i % 10) * 10.0f + (i % 3), z = -20.0f + (i / 10) * 25.0f + (i % 4) * 2.0f;
      add(Primitive::Cylinder, "trunk", {x, 1.5f, z}, {0.6f, 3, 0.6f});
      add(Primitive::Sphere, "leaf", {x, 4, z}, {3, 3, 3});
    }
    // Each run of four shares a z: a post and a rail on the left, then the same on the right.
    // Piece 6 is a post at x = 4, z = -25. The last run holds only the left pair, as 54 is not a
    // multiple of four.
    for (int i = 0; i < 54; ++i)  // fence rails and posts along the road
      add(Primitive::Box, i % 2 ? "fence" : "wood", {(i % 4 < 2 ? -4.0f : 4.0f), 0.5f, -30.0f + (i / 4) * 5.0f},
          i % 2 ? Vec3{0.15f, 0.8f, 4.8f} : Vec3{0.25f, 1.2f, 0.25f});
    for (int i = 0; i < 20; ++i)
      add(Primitive::Sphere, "rock", {-30.0f + i * 3.1f, 0.3f, 55.0f - (i % 5) * 3.0f}, {1.2f, 0.7f, 1.0f});
    for (int i = 0; i < 10; ++i) add(Primitive::Cylinder, "hay", {20.0f + (i % 5) * 2.5f, 0.6f, 40.0f + (i / 5) * 2.5f}, {2, 1.2f, 2});
    for (int i = 0; i < 15; ++i) {  // 60: body, head, comb, beak
      float x = -12.0f + (i % 5) * 6.0f, z = -5.0f + (i / 5) * 6.0f;
      const char* body = i % 3 == 0 ? "rooster_red" : i % 3 == 1 ? "rooster_brown" : "rooster_white";
      add(Primitive::Sphere, body, {x, 0.6f, z}, {1, 1, 1.3f});
      add(Primitive::Sphere, body, {x, 1.3f, z - 0.5f}, {0.55f, 0.55f, 0.55f});
      add(Primitive::Box, "comb", {x, 1.65f, z - 0.5f}, {0.1f, 0.3f, 0.35f});
      // The turn about x lays the cone's axis along z, so the beak sticks out from the head
      // instead of standing up.
      add(Primitive::Cone, "beak", {x, 1.3f, z - 0.85f}, {0.2f, 0.3f, 0.2f}, {-90, 0, 0});
    }
    for (int i = 0; i < 6; ++i) {  // 36: body, glass, four tyres
      float x = i % 2 ? 1.5f : -1.5f, z = -25.0f + i * 12.0f;
      add(Primitive::Box, "car_body", {x, 0.8f, z}, {1.8f, 0.8f, 4});
      add(Primitive::Box, "car_glass", {x, 1.45f, z + 0.3f}, {1.6f, 0.6f, 2});
      // t % 2 picks the side and t / 2 the end, so tyre 3 is at x + 0.95, z + 1.3. The turn about
      // z lays the cylinder's axis across the car.
      for (int t = 0; t < 4; ++t)
        add(Primitive::Cylinder, "tire", {x + (t % 2 ? 0.95f : -0.95f), 0.4f, z + (t / 2 ? 1.3f : -1.3f)}, {0.8f, 0.3f, 0.8f},
            {0, 0, 90});
    }

    engine::GameObject& eye = world().createObject("Camera");
    eye.transform().setPosition({0, 14, -32});
    // Pitched 25 degrees down from a height of 14, the view's centre meets the ground about 30
    // ahead, near z = -2.
    eye.transform().setEulerAngles({25, 0, 0});
    camera_ = eye.addComponent<engine::Camera>();

    engine::GameObject& top = world().createObject("Minicam");
    top.transform().setPosition({0, 40, 10});
    top.transform().setEulerAngles({90, 0, 0});
    minicam_ = top.addComponent<engine::Camera>();
    minicam_->orthographic = true;
    minicam_->orthographicSize = 45;
    // BM_MinimapUpdate checks for this width to tell that a render took place, so change both
    // together.
    minicam_->targetWidth = minicam_->targetHeight = 256;
    minimap_ = world().createObject("Minimap").addComponent<engine::RawImage>();
  }

  engine::World& world() { return engine_.world(); }
  const engine::Camera& camera() const { return *camera_; }
  engine::Camera& minicam() { return *minicam_; }
  engine::RawImage& minimap() { return *minimap_; }
  int primitives() const { return primitives_; }

 private:
  static engine::Engine::Config quiet() {
    engine::registerEngineKinds(engine::Registry::global());  // as the app does first
    engine::Engine::Config c;
    c.echoLog = false;  // the project's own assets
    return c;
  }
  // The object is named after its material, so names repeat and cannot single one out.
  void add(Primitive shape, const char* material, Vec3 position, Vec3 scale, Vec3 euler = {0, 0, 0}) {
    engine::GameObject& o = world().createObject(material);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    o.transform().setEulerAngles(euler);
    auto* r = o.addComponent<engine::MeshRenderer>();
    r->shape.value = shape;
    r->material = material;
    ++primitives_;
  }

  engine::Engine engine_;
  // These pointers do not own anything: the components belong to objects in engine_'s world and
  // are usable only while that world keeps them.
  engine::Camera* camera_ = nullptr;
  engine::Camera* minicam_ = nullptr;
  engine::RawImage* minimap_ = nullptr;
  int primitives_ = 0;
};

void BM_WorldFrame(benchmark::State& state) {
  Village village;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  // The renderer draws into the surface's pixels, so the surface is freed after it. A failed
  // surface also ends in a null renderer, so one check covers both.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) {
    engine::render::drawWorld(renderer, village.world(), village.camera(), SDL_Rect{0, 0, 1280, 720});
    SDL_RenderFlush(renderer);  // the software renderer draws here
  }
  state.counters["primitives"] = village.primitives();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond);

void BM_MinimapUpdate(benchmark::State& state) {
  Village village;
  village.minicam().targetImage = &village.minimap();
  for (auto _ : state) {
    // Each call renders: the image's texture is replaced in between.
    village.minimap().clearTexture();
    engine::render::renderCameraTargets(nullptr, village.world());
  }
  if (village.minimap().width() != 256) state.SkipWithError("the minimap was not rendered");
}
BENCHMARK(BM_MinimapUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
