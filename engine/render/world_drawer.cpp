#include "engine/render/world_drawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/render/pictures.h"
#include "engine/render/row_spans.h"
#include "engine/scene/world.h"
#include "engine/ui/raw_image.h"
#include "engine/view/camera.h"
#include "engine/view/mesh_renderer.h"

namespace engine::render {

namespace {

// Light as a fraction of the material colour: ambient everywhere, plus the
// diffuse part scaled by how squarely a face meets the light.
constexpr float kAmbient = 0.45f;
constexpr float kDiffuse = 0.55f;
const Vec3 kToLight = glm::normalize(Vec3{0.5f, 1.0f, -0.7f});

// Triangles are clipped against the near plane and against a band this many
// times the view's half size around it; the band keeps screen coordinates
// small for the rasteriser without clipping every edge-touching face.
constexpr float kGuardBand = 2.0f;

// A plane whose normal has a |y| above this (within about 25 degrees of
// vertical) lies flat: it is painted with the ground, before everything else.
constexpr float kFlatNormal = 0.9f;
// So does a box lying as flat, no thicker than this (metres) and at least
// this many times as wide as it is thick: roads, markings, a farm's ground.
constexpr float kFlatBoxThickness = 0.3f;
constexpr float kFlatBoxRatio = 4.0f;

// Faces of less than this on the screen (twice the area in square pixels)
// are not drawn.
constexpr float kMinArea = 1e-4f;
// Faces whose screen bounding box holds more square pixels than this are
// painted as row spans: SDL's software triangle tests every pixel of its
// bounding box (a thin slanted face walks many times the pixels it fills),
// a span is a plain row fill.
constexpr float kSpanBox = 20.0f * 20.0f;

// Unit primitives, centred: triangles wound counter-clockwise seen from
// outside, so cross(b - a, c - a) points out.
struct Mesh {
  std::vector<Vec3> points;
  std::vector<uint16_t> indices;  // three a triangle
  std::vector<Vec3> normals;      // one a triangle, unit length
  std::vector<Vec2> uvs;          // one a point, rows from the top; empty: no picture
};

uint16_t addPoint(Mesh& m, Vec3 p) {
  m.points.push_back(p);
  return static_cast<uint16_t>(m.points.size() - 1);
}

// Adds a triangle turned so that its normal points away from the centre
// (every primitive is convex around the origin).
void addOutward(Mesh& m, uint16_t a, uint16_t b, uint16_t c) {
  Vec3 pa = m.points[a], pb = m.points[b], pc = m.points[c];
  Vec3 n = glm::cross(pb - pa, pc - pa);
  if (glm::dot(n, pa + pb + pc) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

Vec3 ringPoint(int i, int segments, float radius, float y) {
  float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

Mesh makeBox() {
  Mesh m;
  for (int i = 0; i < 8; ++i) addPoint(m, {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  // Each face as two triangles over corner numbers (bit 0 x, bit 1 y, bit 2 z).
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    addOutward(m, f[0], f[1], f[2]);
    addOutward(m, f[0], f[2], f[3]);
  }
  return m;
}

template <int kStacks, int kSlices>
Mesh makeSphere() {
  Mesh m;
  uint16_t top = addPoint(m, {0, 0.5f, 0});
  for (int s = 1; s < kStacks; ++s) {
    float polar = glm::pi<float>() * static_cast<float>(s) / kStacks;
    for (int i = 0; i < kSlices; ++i) addPoint(m, ringPoint(i, kSlices, 0.5f * std::sin(polar), 0.5f * std::cos(polar)));
  }
  uint16_t bottom = addPoint(m, {0, -0.5f, 0});
  auto ring = [](int s, int i) { return static_cast<uint16_t>(1 + (s - 1) * kSlices + (i % kSlices)); };
  for (int i = 0; i < kSlices; ++i) {
    addOutward(m, top, ring(1, i), ring(1, i + 1));
    addOutward(m, bottom, ring(kStacks - 1, i), ring(kStacks - 1, i + 1));
    for (int s = 1; s + 1 < kStacks; ++s) {
      addOutward(m, ring(s, i), ring(s + 1, i), ring(s + 1, i + 1));
      addOutward(m, ring(s, i), ring(s + 1, i + 1), ring(s, i + 1));
    }
  }
  return m;
}

Mesh makeCylinder() {
  constexpr int kSegments = 12;
  Mesh m;
  uint16_t top = addPoint(m, {0, 0.5f, 0}), bottom = addPoint(m, {0, -0.5f, 0});
  for (int i = 0; i < kSegments; ++i) {
    addPoint(m, ringPoint(i, kSegments, 0.5f, 0.5f));
    addPoint(m, ringPoint(i, kSegments, 0.5f, -0.5f));
  }
  auto up = [](int i) { return static_cast<uint16_t>(2 + 2 * (i % kSegments)); };
  auto down = [&](int i) { return static_cast<uint16_t>(up(i) + 1); };
  for (int i = 0; i < kSegments; ++i) {
    addOutward(m, top, up(i), up(i + 1));
    addOutward(m, bottom, down(i), down(i + 1));
    addOutward(m, up(i), down(i), down(i + 1));
    addOutward(m, up(i), down(i + 1), up(i + 1));
  }
  return m;
}

Mesh makeCone() {
  constexpr int kSegments = 12;
  Mesh m;
  uint16_t apex = addPoint(m, {0, 0.5f, 0}), bottom = addPoint(m, {0, -0.5f, 0});
  for (int i = 0; i < kSegments; ++i) addPoint(m, ringPoint(i, kSegments, 0.5f, -0.5f));
  auto rim = [](int i) { return static_cast<uint16_t>(2 + i % kSegments); };
  for (int i = 0; i < kSegments; ++i) {
    addOutward(m, apex, rim(i), rim(i + 1));
    addOutward(m, bottom, rim(i), rim(i + 1));
  }
  return m;
}

Mesh makePlane() {
  Mesh m;
  m.points = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  // Facing up: seen from above, (-,-) (-,+) (+,+) runs counter-clockwise.
  m.indices = {0, 3, 2, 0, 2, 1};
  return m;
}

// The plane in cells, with picture coordinates: u along +x, v down from the
// +z edge. Each cell is a fan round its centre: the software renderer turns
// two triangles that make an upright rectangle into a rectangle copy, whose
// rounding leaves gaps between neighbouring cells.
Mesh makePicturePlane() {
  constexpr int kCells = 4;
  Mesh m;
  auto point = [&m](float u, float v) {
    m.uvs.push_back({u, v});
    return addPoint(m, {u - 0.5f, 0, 0.5f - v});
  };
  for (int j = 0; j <= kCells; ++j)
    for (int i = 0; i <= kCells; ++i) point(static_cast<float>(i) / kCells, static_cast<float>(j) / kCells);
  auto at = [](int i, int j) { return static_cast<uint16_t>(j * (kCells + 1) + i); };
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      const uint16_t centre = point((i + 0.5f) / kCells, (j + 0.5f) / kCells);
      // Round the cell in turn, facing up as the plain plane.
      const uint16_t rim[] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      for (int k = 0; k < 4; ++k) m.indices.insert(m.indices.end(), {centre, rim[k], rim[(k + 1) % 4]});
    }
  return m;
}

Mesh withNormals(Mesh m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.points[m.indices[i]], b = m.points[m.indices[i + 1]], c = m.points[m.indices[i + 2]];
    m.normals.push_back(glm::normalize(glm::cross(b - a, c - a)));
  }
  return m;
}

// Spheres smaller than this on the screen (diameter in pixels) draw with a
// coarse mesh: a fifth of the triangles, and their facets are not seen.
constexpr float kCoarseSphere = 16.0f;

const Mesh& meshOf(Primitive p, bool coarse) {
  static const std::array<Mesh, 5> meshes{withNormals(makeBox()), withNormals(makeSphere<8, 12>()),
                                          withNormals(makeCylinder()), withNormals(makeCone()),
                                          withNormals(makePlane())};
  static const Mesh coarseSphere = withNormals(makeSphere<4, 6>());
  if (p == Primitive::Sphere && coarse) return coarseSphere;
  auto i = static_cast<size_t>(p);
  return meshes[i < meshes.size() ? i : 0];
}

const Mesh& picturePlane() {
  static const Mesh mesh = withNormals(makePicturePlane());
  return mesh;
}

// Which side of the view volume a clip-space point lies outside of.
enum Outside : unsigned {
  kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8, kNear = 16, kFar = 32,
  kGuardLeft = 64, kGuardRight = 128, kGuardBelow = 256, kGuardAbove = 512,
};
constexpr unsigned kOutsideView = kLeft | kRight | kBelow | kAbove | kNear | kFar;
constexpr unsigned kNeedsClip = kNear | kGuardLeft | kGuardRight | kGuardBelow | kGuardAbove;

unsigned outcode(const Vec4& v) {
  unsigned code = 0;
  if (v.x < -v.w) code |= kLeft;
  if (v.x > v.w) code |= kRight;
  if (v.y < -v.w) code |= kBelow;
  if (v.y > v.w) code |= kAbove;
  if (v.z < -v.w) code |= kNear;
  if (v.z > v.w) code |= kFar;
  const float g = kGuardBand * v.w;
  if (v.x < -g) code |= kGuardLeft;
  if (v.x > g) code |= kGuardRight;
  if (v.y < -g) code |= kGuardBelow;
  if (v.y > g) code |= kGuardAbove;
  return code;
}

// Signed distance to a clipping plane; inside where it is >= 0.
float planeDistance(unsigned plane, const Vec4& v) {
  const float g = kGuardBand * v.w;
  switch (plane) {
    case kNear: return v.z + v.w;
    case kGuardLeft: return g + v.x;
    case kGuardRight: return g - v.x;
    case kGuardBelow: return g + v.y;
    default: return g - v.y;
  }
}

// A clipped polygon: a triangle gains at most one corner per plane, with
// room to spare for rounding on nearly degenerate ones. Picture coordinates
// are cut along in clip space, where they are still linear.
constexpr int kMaxCorners = 16;
struct Corner {
  Vec4 clip;
  Vec2 uv;
};
using Polygon = std::array<Corner, kMaxCorners>;

int clipAgainst(unsigned plane, const Polygon& in, int n, Polygon& out) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    float da = planeDistance(plane, a.clip), db = planeDistance(plane, b.clip);
    if (da >= 0.0f && m < kMaxCorners) out[m++] = a;
    if ((da >= 0.0f) != (db >= 0.0f) && m < kMaxCorners) {
      const float t = da / (da - db);
      out[m++] = {a.clip + (b.clip - a.clip) * t, a.uv + (b.uv - a.uv) * t};
    }
  }
  return m;
}

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The sides of the clip volume -w <= x, y, z <= w taken back to world space
// through `toClip` (rows of the matrix combined), normalised.
std::array<Vec4, 6> viewPlanes(const glm::mat4& toClip) {
  const glm::mat4 t = glm::transpose(toClip);  // t[i] is row i
  std::array<Vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vec4& p : planes) {
    const float length = glm::length(Vec3(p));
    if (length > 0.0f) p /= length;
  }
  return planes;
}

// FNV-1a a 32-bit word at a time.
struct ViewDigest {
  uint64_t h = 14695981039346656037ull;
  void word(uint32_t w) { h = (h ^ w) * 1099511628211ull; }
  template <typename T>
  void add(const T& v) {
    static_assert(sizeof v % 4 == 0);
    uint32_t words[sizeof v / 4];
    std::memcpy(words, &v, sizeof v);
    for (uint32_t w : words) word(w);
  }
};

bool projectionIsSound(const Camera& c) {
  if (!(c.nearClip > 0.0f) || !(c.farClip > c.nearClip) || !std::isfinite(c.farClip)) return false;
  if (c.orthographic) return c.orthographicSize > 0.0f && std::isfinite(c.orthographicSize);
  return c.fieldOfView > 0.0f && c.fieldOfView < 180.0f;
}

// The world as last painted into an output surface, kept once two frames
// in a row paint the same faces (a world standing still under a dialog),
// and copied back instead of painting them again.
class Layer {
 public:
  bool restore(SDL_Surface& surface, const SDL_Rect& v, uint64_t digest) {
    if (!saved_ || !same(surface, v, digest)) return false;
    copyRows(pixels_.data(), v.w * 4, static_cast<uint8_t*>(surface.pixels) + v.y * surface.pitch + v.x * 4,
             surface.pitch, v);
    return true;
  }
  void painted(SDL_Surface& surface, const SDL_Rect& v, uint64_t digest) {
    if (!same(surface, v, digest) || surface.format->BytesPerPixel != 4) {
      surface_ = &surface;
      format_ = surface.format->format;
      pitch_ = surface.pitch;
      viewport_ = v;
      digest_ = digest;
      saved_ = false;
      return;
    }
    pixels_.resize(static_cast<size_t>(v.w) * v.h);
    copyRows(static_cast<const uint8_t*>(surface.pixels) + v.y * surface.pitch + v.x * 4, surface.pitch,
             pixels_.data(), v.w * 4, v);
    saved_ = true;
  }

 private:
  // A surface remade at the same address may be smaller or laid out
  // otherwise: its format and pitch must match too.
  bool same(const SDL_Surface& surface, const SDL_Rect& v, uint64_t digest) const {
    return &surface == surface_ && surface.format->format == format_ && surface.pitch == pitch_ &&
           SDL_RectEquals(&v, &viewport_) && digest == digest_;
  }
  static void copyRows(const void* from, int fromPitch, void* to, int toPitch, const SDL_Rect& v) {
    for (int y = 0; y < v.h; ++y)
      std::memcpy(static_cast<uint8_t*>(to) + static_cast<size_t>(y) * toPitch,
                  static_cast<const uint8_t*>(from) + static_cast<size_t>(y) * fromPitch, static_cast<size_t>(v.w) * 4);
  }

  const SDL_Surface* surface_ = nullptr;
  Uint32 format_ = 0;
  int pitch_ = 0;
  SDL_Rect viewport_{};
  uint64_t digest_ = 0;
  bool saved_ = false;
  std::vector<uint32_t> pixels_;
};

class Drawer {
 public:
  ~Drawer() {
    for (auto& [key, t] : targets_) release(t);
  }

  // True when the faces were those `layer` last kept, and it was put back
  // instead of painting them.
  bool draw(SDL_Renderer& renderer, World& world, const Camera& camera, SDL_Rect viewport,
            PictureTextures* pictures = nullptr, SDL_Surface* target = nullptr, Layer* layer = nullptr) {
    if (viewport.w <= 0 || viewport.h <= 0) return false;
    bool restored = false;
    assert((!pictures || &pictures->renderer() == &renderer) && "drawWorld needs textures of the renderer it draws on.");
    pictures_ = pictures;
    SDL_Rect oldViewport;
    Uint8 oldR, oldG, oldB, oldA;
    SDL_BlendMode oldBlend;
    SDL_RenderGetViewport(&renderer, &oldViewport);
    SDL_GetRenderDrawColor(&renderer, &oldR, &oldG, &oldB, &oldA);
    SDL_GetRenderDrawBlendMode(&renderer, &oldBlend);

    SDL_RenderSetViewport(&renderer, &viewport);
    const Vec4 clear = camera.clearColor;
    const SDL_Color clearColor{channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a)};
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    const bool sound = projectionIsSound(camera);
    const bool direct = sound && target && drawsStraightInto(renderer, *target, viewport);
    if (!direct) {
      SDL_SetRenderDrawColor(&renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
      SDL_RenderFillRect(&renderer, nullptr);
    }

    if (sound) {
      collect(world, camera, static_cast<float>(viewport.w), static_cast<float>(viewport.h));
      SDL_SetRenderDrawBlendMode(&renderer, translucent_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      if (direct) {
        const uint64_t digest = layer ? paintedDigest(clearColor) : 0;
        SDL_RenderFlush(&renderer);  // what the renderer holds lands first
        restored = layer && layer->restore(*target, viewport, digest);
        if (!restored) {
          paintInto(renderer, *target, viewport, clearColor);
          if (layer) layer->painted(*target, viewport, digest);
        }
      } else {
        paint(renderer, viewport.w, viewport.h);
      }
    }
    pictures_ = nullptr;

    SDL_RenderSetViewport(&renderer, &oldViewport);
    SDL_SetRenderDrawColor(&renderer, oldR, oldG, oldB, oldA);
    SDL_SetRenderDrawBlendMode(&renderer, oldBlend);
    return restored;
  }

  Layer& outputLayer() { return outputLayer_; }

  void renderTargets(World& world) {
    ++frame_;
    for (Camera* camera : world.findAll<Camera>()) {
      RawImage* image = camera->targetImage.get();
      if (!camera->isActiveAndEnabled() || !image || !image->isActiveAndEnabled()) continue;
      const int w = std::clamp<int>(camera->targetWidth, 1, 4096), h = std::clamp<int>(camera->targetHeight, 1, 4096);
      Target& t = targets_[uint64_t{camera->id().index} << 32 | camera->id().generation];
      t.seen = frame_;
      bool resized = !t.surface || t.surface->w != w || t.surface->h != h;
      if (!resized && image->version() == t.version && frame_ - t.rendered < kTargetInterval) continue;
      if (resized && !remake(t, w, h)) continue;
      // The same faces as last time: the image already shows them.
      if (draw(*t.renderer, world, *camera, SDL_Rect{0, 0, w, h}, nullptr, t.surface, &t.layer) && !resized &&
          image->version() == t.version) {
        t.rendered = frame_;
        continue;
      }
      SDL_RenderFlush(t.renderer);
      // RGBA32 is bytes r, g, b, a in memory, as the image wants them.
      std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
      for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(t.surface->pixels) + static_cast<size_t>(y) * t.surface->pitch,
                    static_cast<size_t>(w) * 4);
      image->setTexture(w, h, std::move(pixels));
      t.version = image->version();
      t.rendered = frame_;
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
      if (it->second.seen == frame_) {
        ++it;
      } else {
        release(it->second);
        it = targets_.erase(it);
      }
    }
  }

 private:
  struct Face {
    uint32_t first;  // into corners_ and uvs_
    uint32_t count;
    SDL_Color color;
    bool large;  // painted as spans: cheaper than a triangle's box walk
    SDL_Texture* texture;  // tinted by color; null: plain colour
    uint32_t spanFirst = 0, spanCount = 0;  // into spans_, when filled straight into the surface
  };
  // Filled straight into the surface, each pixel only by the last such face
  // over it: nothing shows through.
  static bool solid(const Face& f) { return !f.texture && f.color.a == 255; }
  struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    uint64_t version = 0;
    uint64_t rendered = 0;
    uint64_t seen = 0;
    Layer layer;
  };


  static void release(Target& t) {
    if (t.renderer) SDL_DestroyRenderer(t.renderer);
    if (t.surface) SDL_FreeSurface(t.surface);
    t.renderer = nullptr;
    t.surface = nullptr;
  }

  static bool remake(Target& t, int w, int h) {
    release(t);
    t.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (t.surface) t.renderer = SDL_CreateSoftwareRenderer(t.surface);
    if (t.renderer) return true;
    release(t);
    return false;
  }

  // Fills faces_ and their painting order with the shaded, clipped faces in
  // viewport pixels.
  void collect(World& world, const Camera& camera, float width, float height) {
    faces_.clear();
    order_.clear();
    corners_.clear();
    uvs_.clear();
    translucent_ = false;
    const Transform& eye = camera.object().transform();
    const float halfHeight = camera.orthographic ? camera.orthographicSize
                                                 : std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const glm::mat4 toClip = camera.projection(width / height) * camera.view();
    const View view{toClip,
                    viewPlanes(toClip),
                    eye.position(),
                    eye.forward(),
                    width,
                    height,
                    0.5f * height / halfHeight,
                    camera.orthographic};
    // The renderers' own list, not every component of every object.
    for (const MeshRenderer* r : world.findAll<MeshRenderer>())
      if (r->isActiveAndEnabled()) add(*r, view);
    std::sort(order_.begin(), order_.end());
  }

  // Hands the faces to SDL in order: triangles in batches of one texture
  // (or none), large plain faces as row spans in between.
  void paint(SDL_Renderer& renderer, int width, int height) {
    vertices_.clear();
    for (uint64_t key : order_) addToPaint(renderer, faces_[key & kFaceBits], width, height);
    paintTriangles(renderer);
  }

  // A large plain face as spans at once, else its triangles into the batch.
  void addToPaint(SDL_Renderer& renderer, const Face& f, int width, int height) {
    if (f.large) {
      paintTriangles(renderer);
      paintSpans(renderer, f, width, height);
      return;
    }
    if (f.texture != batchTexture_) {
      paintTriangles(renderer);
      batchTexture_ = f.texture;
    }
    for (uint32_t k = 1; k + 1 < f.count; ++k)
      for (uint32_t corner : {f.first, f.first + k, f.first + k + 1})
        vertices_.push_back(SDL_Vertex{corners_[corner], f.color, uvs_[corner]});
  }

  void paintTriangles(SDL_Renderer& renderer) {
    if (vertices_.empty()) return;
    // Through an index list: without one the software renderer may take two
    // triangles sharing an edge for a rectangle (it is fooled when one has
    // two sides along the axes) and fill that rectangle, rounded its own way.
    const int count = static_cast<int>(vertices_.size());
    for (int i = static_cast<int>(indices_.size()); i < count; ++i) indices_.push_back(i);
    SDL_RenderGeometry(&renderer, batchTexture_, vertices_.data(), count, indices_.data(), count);
    vertices_.clear();
  }

  // rects_ = a convex face's rows, a rect a row for each triangle of its fan.
  void faceRows(const Face& f, int width, int height) {
    rects_.clear();
    const SDL_FPoint* p = &corners_[f.first];
    for (uint32_t k = 1; k + 1 < f.count; ++k) addTriangleRows(p[0], p[k], p[k + 1], width, height, rects_);
  }

  // A convex face as rects a pixel row each, triangle by triangle of the
  // fan it would be drawn as, covering the very pixels the renderer's
  // triangle fill would: faces sharing an edge tile however each is painted.
  void paintSpans(SDL_Renderer& renderer, const Face& f, int width, int height) {
    faceRows(f, width, height);
    if (f.count > 3) {
      // The fan's triangles meet without a gap: one rect a row where they touch.
      std::sort(rects_.begin(), rects_.end(),
                [](const SDL_Rect& l, const SDL_Rect& r) { return l.y != r.y ? l.y < r.y : l.x < r.x; });
      size_t n = 0;
      for (const SDL_Rect& r : rects_) {
        if (n > 0 && rects_[n - 1].y == r.y && r.x <= rects_[n - 1].x + rects_[n - 1].w)
          rects_[n - 1].w = std::max(rects_[n - 1].w, r.x + r.w - rects_[n - 1].x);
        else
          rects_[n++] = r;
      }
      rects_.resize(n);
    }
    if (rects_.empty()) return;
    SDL_SetRenderDrawColor(&renderer, f.color.r, f.color.g, f.color.b, f.color.a);
    SDL_RenderFillRects(&renderer, rects_.data(), static_cast<int>(rects_.size()));
  }

  // What paintInto would paint, in order: a solid face's pixels follow from
  // its corners cut to whole pixels, so a view creeping by less than a pixel
  // paints the same; the renderer's triangles take the corners as they are.
  uint64_t paintedDigest(SDL_Color clear) const {
    ViewDigest d;
    d.add(clear);
    for (uint64_t key : order_) {
      const Face& f = faces_[key & kFaceBits];
      d.add(f.color);
      if (solid(f)) {
        for (uint32_t i = f.first; i < f.first + f.count; ++i)
          d.add(std::array<int32_t, 2>{static_cast<int32_t>(corners_[i].x), static_cast<int32_t>(corners_[i].y)});
      } else {
        d.add(reinterpret_cast<uintptr_t>(f.texture));
        for (uint32_t i = f.first; i < f.first + f.count; ++i) {
          d.add(corners_[i]);
          d.add(uvs_[i]);
        }
      }
      d.word(f.count);
    }
    return d.h;
  }

  // Whether faces may be filled into `surface` directly: it is what the
  // renderer draws into, unscaled and unclipped, and holds the whole viewport.
  static bool drawsStraightInto(SDL_Renderer& renderer, const SDL_Surface& surface, const SDL_Rect& viewport) {
    int w = 0, h = 0;
    float sx = 0.0f, sy = 0.0f;
    SDL_GetRendererOutputSize(&renderer, &w, &h);
    SDL_RenderGetScale(&renderer, &sx, &sy);
    return w == surface.w && h == surface.h && sx == 1.0f && sy == 1.0f && !SDL_RenderIsClipEnabled(&renderer) &&
           viewport.x >= 0 && viewport.y >= 0 &&
           viewport.x + viewport.w <= surface.w && viewport.y + viewport.h <= surface.h;
  }

  // As paint, with the solid faces and the clear colour filled straight into
  // `surface`: taken nearest first, each keeps only the pixels no later solid
  // face covers, so a pixel is filled once however many faces lie over it.
  // The rest goes through the renderer, in order, as paint does.
  void paintInto(SDL_Renderer& renderer, SDL_Surface& surface, SDL_Rect viewport, SDL_Color clear) {
    const int width = viewport.w, height = viewport.h;
    coverage_.reset(width, height);
    spans_.clear();
    auto keep = [&](int y) {
      return [this, y, &viewport](int x0, int x1) { spans_.push_back({viewport.x + x0, viewport.y + y, x1 - x0, 1}); };
    };
    for (size_t i = order_.size(); i-- > 0;) {
      Face& f = faces_[order_[i] & kFaceBits];
      if (!solid(f)) continue;
      faceRows(f, width, height);
      f.spanFirst = static_cast<uint32_t>(spans_.size());
      for (const SDL_Rect& r : rects_) coverage_.cover(r.y, r.x, r.x + r.w, keep(r.y));
      f.spanCount = static_cast<uint32_t>(spans_.size()) - f.spanFirst;
    }
    const size_t clearFirst = spans_.size();
    for (int y = 0; y < height; ++y) coverage_.cover(y, 0, width, keep(y));

    SDL_Rect oldClip;
    SDL_GetClipRect(&surface, &oldClip);
    SDL_SetClipRect(&surface, &viewport);
    SDL_RenderFlush(&renderer);  // what the renderer holds lands first
    // Spans are many and short: SDL's own fill costs more a rect than the
    // pixels do.
    const bool fourBytes = surface.format->BytesPerPixel == 4;
    auto fill = [&](size_t first, size_t count, SDL_Color c) {
      const Uint32 pixel = SDL_MapRGBA(surface.format, c.r, c.g, c.b, c.a);
      if (!fourBytes) {
        SDL_FillRects(&surface, spans_.data() + first, static_cast<int>(count), pixel);
        return;
      }
      auto* base = static_cast<uint8_t*>(surface.pixels);
      for (size_t i = first; i < first + count; ++i) {
        const SDL_Rect& r = spans_[i];
        fillRow(reinterpret_cast<Uint32*>(base + static_cast<size_t>(r.y) * surface.pitch) + r.x, r.w, pixel);
      }
    };
    fill(clearFirst, spans_.size() - clearFirst, clear);
    vertices_.clear();
    for (uint64_t key : order_) {
      const Face& f = faces_[key & kFaceBits];
      if (solid(f)) {
        if (f.spanCount == 0) continue;
        // The renderer may still hold blended spans or a batch already sent
        // (vertices_ is empty then): they lie behind this face.
        paintTriangles(renderer);
        SDL_RenderFlush(&renderer);
        fill(f.spanFirst, f.spanCount, f.color);
        continue;
      }
      addToPaint(renderer, f, width, height);
    }
    paintTriangles(renderer);
    SDL_RenderFlush(&renderer);
    SDL_SetClipRect(&surface, &oldClip);
  }

  struct View {
    glm::mat4 toClip;
    // The view volume's six sides as world planes, normals inward and of
    // unit length, so a dot product with a point is its distance inside.
    std::array<Vec4, 6> planes;
    Vec3 eye, forward;
    float width, height;
    // Screen pixels a world unit spans: at a view depth of 1 for a
    // perspective, anywhere for an orthographic view.
    float pixelsPerUnit;
    bool orthographic;
    SDL_FPoint toScreen(const Vec4& clip) const {
      return {(clip.x / clip.w * 0.5f + 0.5f) * width, (0.5f - clip.y / clip.w * 0.5f) * height};
    }
  };

  // Painting order: ground faces first, then larger keys first, then the
  // order faces were added; the low bits hold the face's index.
  static constexpr uint64_t kFaceBits = (uint64_t{1} << 31) - 1;
  static uint64_t sortKey(bool ground, float key, size_t face) {
    const auto bits = std::bit_cast<uint32_t>(key);
    const uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return uint64_t{ground ? 0u : 1u} << 63 | uint64_t{~ascending} << 31 | (face & kFaceBits);
  }

  void add(const MeshRenderer& r, const View& view) {
    const glm::mat4 model = r.object().transform().localToWorld();
    // Every primitive fits the unit cube, and so the sphere through its
    // corners: skip those wholly outside one side of the view volume (the
    // far side is the camera's far distance).
    const float radius = 0.5f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) +
                                          glm::dot(Vec3(model[1]), Vec3(model[1])) +
                                          glm::dot(Vec3(model[2]), Vec3(model[2])));
    const Vec4 centre{Vec3(model[3]), 1.0f};
    for (const Vec4& plane : view.planes)
      if (glm::dot(plane, centre) < -radius) return;
    const glm::mat4 toClip = view.toClip * model;
    // The box's corners are a tighter test for long thin shapes (a road).
    unsigned all = ~0u;
    for (int i = 0; i < 8 && all; ++i)
      all &= outcode(toClip * Vec4{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1});
    if (all & kOutsideView) return;

    const Primitive shape = r.shape.value;
    const Material& material = loadMaterial(r.object().world(), r.material);
    SDL_Texture* texture = nullptr;
    if (pictures_) {
      const std::string& picture = r.shownPicture();
      if (!picture.empty()) texture = pictures_->get(picture);
    }
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    const float depthBase = glm::dot(Vec3(model[3]) - view.eye, view.forward);
    const Vec3 upAxis = linear[1];
    const float thickness = glm::length(upAxis);
    // A thin disc (a cylinder) is ground as a thin box is: a figure standing
    // on its far half has its centre beyond the disc's.
    const bool flatPiece = (shape == Primitive::Box || shape == Primitive::Cylinder) && thickness > 0.0f && thickness <= kFlatBoxThickness &&
                         std::fabs(upAxis.y) > kFlatNormal * thickness &&
                         thickness * kFlatBoxRatio <= std::min(glm::length(linear[0]), glm::length(linear[2]));
    const float diameter =
        std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])}) * view.pixelsPerUnit;
    const bool small = view.orthographic ? diameter < kCoarseSphere
                                         : depthBase > 0.0f && diameter < kCoarseSphere * depthBase;
    const Mesh& mesh = texture ? picturePlane() : meshOf(shape, small);
    // Normals go through the cofactor matrix (the inverse transpose times the
    // determinant): defined for a flattening scale too. A mirroring scale
    // flips it and reverses the screen winding of front faces.
    const bool mirrored = det < 0.0f;
    const glm::mat3 toNormal =
        glm::mat3(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]), glm::cross(linear[0], linear[1])) *
        (mirrored ? -1.0f : 1.0f);

    const size_t n = mesh.points.size();
    clip_.resize(n);
    codes_.resize(n);
    screen_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      clip_[i] = toClip * Vec4(mesh.points[i], 1.0f);
      codes_[i] = outcode(clip_[i]);
      if (!(codes_[i] & kNeedsClip)) screen_[i] = view.toScreen(clip_[i]);
    }

    const Vec4 color = material.color;
    const Uint8 alpha = channel(color.a);
    if (alpha < 255) translucent_ = true;
    for (size_t t = 0; t < mesh.normals.size(); ++t) {
      const uint16_t ia = mesh.indices[3 * t], ib = mesh.indices[3 * t + 1], ic = mesh.indices[3 * t + 2];
      const unsigned ca = codes_[ia], cb = codes_[ib], cc = codes_[ic];
      if (ca & cb & cc & kOutsideView) continue;
      Face f{static_cast<uint32_t>(corners_.size()), 3, {}, false, texture};
      auto uvOf = [&mesh](uint16_t i) { return mesh.uvs.empty() ? Vec2{0.0f} : mesh.uvs[i]; };
      if ((ca | cb | cc) & kNeedsClip) {
        Polygon poly{Corner{clip_[ia], uvOf(ia)}, Corner{clip_[ib], uvOf(ib)}, Corner{clip_[ic], uvOf(ic)}}, spare;
        int corners = 3;
        for (unsigned plane : {kNear, kGuardLeft, kGuardRight, kGuardBelow, kGuardAbove}) {
          if (!((ca | cb | cc) & plane)) continue;
          corners = clipAgainst(plane, poly, corners, spare);
          poly = spare;
          if (corners < 3) break;
        }
        if (corners < 3) continue;
        f.count = static_cast<uint32_t>(corners);
        for (int i = 0; i < corners; ++i) {
          corners_.push_back(view.toScreen(poly[i].clip));
          uvs_.push_back({poly[i].uv.x, poly[i].uv.y});
        }
      } else {
        corners_.insert(corners_.end(), {screen_[ia], screen_[ib], screen_[ic]});
        for (uint16_t i : {ia, ib, ic}) uvs_.push_back({uvOf(i).x, uvOf(i).y});
      }
      // Twice the signed area; front faces run clockwise on the screen (y
      // down), which is positive here.
      float area = 0.0f;
      const SDL_FPoint p0 = corners_[f.first];
      for (uint32_t k = 1; k + 1 < f.count; ++k) {
        const SDL_FPoint p1 = corners_[f.first + k], p2 = corners_[f.first + k + 1];
        area += (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
      }
      if (!((mirrored ? -area : area) > kMinArea)) {
        corners_.resize(f.first);
        uvs_.resize(f.first);
        continue;
      }
      {
        float left = p0.x, right = p0.x, top = p0.y, bottom = p0.y;
        for (uint32_t k = 1; k < f.count; ++k) {
          const SDL_FPoint q = corners_[f.first + k];
          left = std::min(left, q.x);
          right = std::max(right, q.x);
          top = std::min(top, q.y);
          bottom = std::max(bottom, q.y);
        }
        // Spans are plain fills: a pictured face always goes as triangles.
        f.large = !texture && (right - left) * (bottom - top) > kSpanBox;
      }

      Vec3 normal = toNormal * mesh.normals[t];
      const float length = glm::length(normal);
      normal = length > 1e-12f ? normal / length : mesh.normals[t];
      const float light = kAmbient + kDiffuse * std::max(0.0f, glm::dot(normal, kToLight));
      f.color = {channel(color.r * light), channel(color.g * light), channel(color.b * light), alpha};
      const bool ground = flatPiece || (shape == Primitive::Plane && std::fabs(normal.y) > kFlatNormal);
      // The ground paints by the eye's height over its top, lowest first;
      // what stands on it by the view depth of its object's centre, so a
      // whole figure paints over the ground and over what is behind it. A
      // convex shape's front faces never cover one another, so their order
      // within the object does not matter.
      const float key = flatPiece  ? view.eye.y - (model[3].y + 0.5f * std::fabs(upAxis.y))
                        : ground ? glm::dot(normal, view.eye - Vec3(model[3]))
                                 : depthBase;
      order_.push_back(sortKey(ground, key, faces_.size()));
      faces_.push_back(f);
    }
  }

  std::vector<Vec4> clip_;
  std::vector<unsigned> codes_;
  std::vector<SDL_FPoint> screen_;
  std::vector<Face> faces_;
  std::vector<uint64_t> order_;
  std::vector<SDL_FPoint> corners_;
  std::vector<SDL_FPoint> uvs_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;  // 0, 1, 2, ...: as many as vertices_ ever held
  SDL_Texture* batchTexture_ = nullptr;  // of the vertices_ waiting to be painted
  PictureTextures* pictures_ = nullptr;  // during a draw only
  std::vector<SDL_Rect> rects_;
  std::vector<SDL_Rect> spans_;  // of solid faces and the clear, in surface pixels
  Coverage coverage_;
  Layer outputLayer_;
  bool translucent_ = false;
  std::map<uint64_t, Target> targets_;  // by camera component index and generation
  uint64_t frame_ = 0;
};

Drawer& drawer() {
  static Drawer d;
  return d;
}

}  // namespace

void drawWorld(SDL_Renderer* renderer, World& world, const Camera& camera, SDL_Rect viewport,
               PictureTextures* pictures, SDL_Surface* target) {
  if (renderer) drawer().draw(*renderer, world, camera, viewport, pictures, target, &drawer().outputLayer());
}

void renderCameraTargets(SDL_Renderer* /*renderer*/, World& world) { drawer().renderTargets(world); }

bool paintWorldView(SDL_Renderer& renderer, World& world, Vec2 outputSize, PictureTextures& pictures,
                    SDL_Surface* target) {
  renderCameraTargets(&renderer, world);
  Camera* camera = Camera::active(world);
  if (!camera) return false;
  drawWorld(&renderer, world, *camera, SDL_Rect{0, 0, static_cast<int>(outputSize.x), static_cast<int>(outputSize.y)},
            &pictures, target);
  return true;
}

}  // namespace engine::render
