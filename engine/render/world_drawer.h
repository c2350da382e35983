#pragma once
// The 3-D world on an SDL renderer: every enabled MeshRenderer on an active
// object, seen from a camera, flat shaded, painted back to front through
// SDL_RenderGeometry (no depth buffer).
//
//   shading   one directional light from above, a little to the right and
//             from behind the default view, plus a constant ambient term,
//             so faces turned from the light are dimmed, never black
//   colour    the material's colour; a plane also shows its picture (the
//             renderer's main texture, else the material's), tinted by
//             that colour and the light, upright for a camera it faces
//             from its -z side: its +z edge on top, its +x edge on the
//             right (seen from above with +z up, the same). Camera
//             target images stay plain colour
//   order     flat ground pieces (planes lying flat, and thin flat boxes and
//             discs: grass, roads, markings, rings) are painted first, lower tops first,
//             then what stands, object by object by the view depth of its
//             centre, far to near; back faces are culled, faces crossing
//             the near plane are clipped. Shapes that pierce each other can
//             paint in the wrong order: keep them apart
//   meshes    box 12 triangles, sphere 8 x 12 segments (4 x 6 when under
//             16 pixels across), cylinder and cone 12 segments, plane 2
//             (a pictured plane 4 x 4 cells of 4: a picture is
//             interpolated across each triangle on the screen, so smaller
//             ones bend it less when seen at a slant)
//   screen    the camera's right (+x for an unturned camera) is the screen's
//             right, as the math convention reads
//   surface   drawn into a software renderer's own surface, plain opaque
//             faces are filled there directly, nearest first and each
//             pixel once, to the bytes painting back to front would give;
//             a view whose pixels would be those of the frame before is
//             copied back from that frame instead
//
// Scratch buffers live across calls, so a steady scene draws without heap
// traffic (a target image's pixels excepted: each update hands the image a
// new buffer). Not thread safe: draw from one thread.

#include <SDL2/SDL_rect.h>

#include "engine/math/math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::render {

class PictureTextures;

// A camera's target image is rendered again once this many calls of
// renderCameraTargets have passed (every 2nd frame: 30 Hz at 60 fps), and at
// once when the image is new or its texture was replaced by someone else.
inline constexpr int kTargetInterval = 2;

// Clears `viewport` to the camera's clear colour and draws the world into
// it. The renderer's viewport, draw colour and blend mode are restored.
// `pictures` must be textures of `renderer`; without them planes show their
// colour only. `target`, when given, is the surface `renderer` draws into
// (a software renderer's): plain opaque faces are then filled into it
// directly, each pixel once, to the same bytes.
void drawWorld(SDL_Renderer* renderer, World& world, const Camera& camera, SDL_Rect viewport,
               PictureTextures* pictures = nullptr, SDL_Surface* target = nullptr);

// Renders, in software, each active camera with an active target image into
// a targetWidth x targetHeight RGBA buffer handed to the image (the
// minimap). `renderer` (the output's) is not drawn on: reading pixels back
// from a software surface is cheap, from a window's renderer it is not.
void renderCameraTargets(SDL_Renderer* renderer, World& world);

// The frame painter's world step (FramePainter::WorldStep): camera targets
// first, so the canvases show them this frame, then the active camera's
// view over the whole output. False, with the output untouched, when no
// camera is active.
bool paintWorldView(SDL_Renderer& renderer, World& world, Vec2 outputSize, PictureTextures& pictures,
                    SDL_Surface* target);

}  // namespace engine::render
