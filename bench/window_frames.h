#pragma once
// Ticks and 1280x720 frames painted offscreen through the window's own
// painter and world view, timed per frame: `tick()` advances the game once.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/render/frame_painter.h"
#include "engine/render/pictures.h"
#include "engine/render/sdl_setup.h"
#include "engine/render/world_drawer.h"

template <typename Tick>
void paintWindowFrames(benchmark::State& state, engine::Engine& e, Tick tick) {
  if (!engine::render::initImageAndText().ok()) return state.SkipWithError("no text rendering");
  engine::render::PictureLibrary pictures(e.assetDir());
  auto frame = engine::render::OffscreenFrame::make(pictures, e.log());
  if (!frame) return state.SkipWithError(frame.error().c_str());
  engine::render::FramePainter& painter = frame.value()->painter();
  painter.setWorldStep(engine::render::paintWorldView);
  for (int i = 0; i < 4; ++i) painter.paint(e.world(), nullptr);  // pictures decoded, textures made
  for (auto _ : state) {
    tick();
    painter.paint(e.world(), nullptr);
    SDL_RenderFlush(frame.value()->renderer());  // the software renderer draws here
  }
}
