#include "app/window.h"

#include "engine/audio/audio_source.h"
#include "engine/render/world_drawer.h"
#include "engine/view/camera.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "app/opengl_probe.h"
#include "engine/render/ad_overlay.h"
#include "engine/render/frame_painter.h"
#include "engine/render/pictures.h"
#include "engine/render/sdl_audio_output.h"
#include "engine/render/sdl_setup.h"
#include "engine/ui/canvas.h"

namespace app {

std::optional<bool> backgroundChange(const SDL_Event& e, bool minimized) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
  if (e.type == SDL_APP_DIDENTERFOREGROUND) return false;
  if (e.type != SDL_WINDOWEVENT) return std::nullopt;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return minimized ? std::nullopt : std::optional<bool>(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return minimized ? std::optional<bool>(false) : std::nullopt;
    // A click into another window is no trip to the background.
    default: return std::nullopt;
  }
}


using engine::Error;
using engine::render::AdOverlay;
using engine::render::FramePainter;
using engine::render::OffscreenFrame;
using engine::render::PictureLibrary;

namespace {

constexpr int kWindowWidth = 1280, kWindowHeight = 720;
// Past this the game slows down instead of catching up: a long stall (a
// dragged window, a debugger) must not turn into a burst of ticks.
constexpr double kMaxFrameSeconds = 0.25;
constexpr int kMaxTicksPerFrame = 5;

// What the window and the screenshots of one engine share: the decoded
// pictures (so a missing one is reported once a run) and the offscreen frame.
struct RenderShare {
  explicit RenderShare(engine::Engine& e) : engine(&e), assetDir(e.assetDir()), pictures(e.assetDir()) {}
  engine::Engine* engine;
  std::string assetDir;
  PictureLibrary pictures;
  std::unique_ptr<OffscreenFrame> offscreen;
};

std::shared_ptr<RenderShare> shareFor(engine::Engine& engine) {
  static std::weak_ptr<RenderShare> current;
  auto share = current.lock();
  if (!share || share->engine != &engine || share->assetDir != engine.assetDir()) {
    share = std::make_shared<RenderShare>(engine);
    current = share;
  }
  return share;
}

// The world view's place in every frame: drawn after the clear and before
// the canvases, on the window and in screenshots alike. While a camera is on,
// the world moves, so every frame is drawn.
void installWorldView(FramePainter& painter, engine::Engine& /*engine*/) {
  painter.setWorldStep(engine::render::paintWorldView, [](engine::World& world) {
    for (auto* c : world.findAll<engine::Camera>())
      if (c->isActiveAndEnabled()) return true;
    return false;
  });
}

std::optional<AdOverlay> overlayFor(engine::Engine& engine, double secondsLeft) {
  const auto& shown = engine.services().ads->presenting();
  if (!shown) return std::nullopt;
  return AdOverlay{shown->kind, static_cast<int>(std::ceil(secondsLeft))};
}

const char* outcomeText(engine::AdOutcome o) {
  return o == engine::AdOutcome::Complete ? "watched to the end" : o == engine::AdOutcome::Skip ? "closed early" : "failed to show";
}

void endAd(engine::Engine& engine, engine::AdOutcome outcome) {
  auto& ads = *engine.services().ads;
  if (!ads.presenting()) return;
  engine.log().info(std::string("Ad (") + engine::adKindName(ads.presenting()->kind) + ") " + outcomeText(outcome));
  ads.finishPresenting(outcome);
}

std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

void readAxes(engine::Input& input) {
  const Uint8* k = SDL_GetKeyboardState(nullptr);
  auto held = [k](SDL_Scancode a, SDL_Scancode b) { return k[a] || k[b] ? 1.0f : 0.0f; };
  input.setAxis("Horizontal", held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) - held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A));
  input.setAxis("Vertical", held(SDL_SCANCODE_UP, SDL_SCANCODE_W) - held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S));
}

// The sound device, opened on a thread of its own once the first frame is
// out: opening it loads the mixer and probes the sound drivers, which would
// otherwise hold or slow that frame. Until it is open the engine's silent
// output keeps the sources' timing; looping sources (the music) that are
// playing when it opens start on it then.
class AudioStart {
 public:
  explicit AudioStart(engine::Engine& engine) : engine_(engine) {}
  void begin() {
    if (!begun_) probe_ = std::async(std::launch::async, &engine::render::SdlAudioOutput::openDevice);
    begun_ = true;
  }
  ~AudioStart() {
    // A device opened after the last frame closes with an output made for it.
    if (probe_.valid() && probe_.get()) engine::render::SdlAudioOutput::adopt(engine_.world());
    // The mixer closes with SDL; the engine outlives this window.
    if (output_) engine_.setAudioOutput(std::make_unique<engine::AudioOutput>(engine_.assetDir()));
  }
  AudioStart(const AudioStart&) = delete;
  AudioStart& operator=(const AudioStart&) = delete;

  // The output once the device is open; null before, and without one.
  engine::render::SdlAudioOutput* poll() {
    if (!probe_.valid() || probe_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return output_;
    if (engine::Status s = probe_.get(); !s) {
      engine_.log().info("Sound is off: " + s.error());
      return nullptr;
    }
    auto out = engine::render::SdlAudioOutput::adopt(engine_.world());
    output_ = out.get();
    engine_.setAudioOutput(std::move(out));
    for (engine::AudioSource* source : engine_.world().findAll<engine::AudioSource>())
      if (source->loop && source->isPlaying())
        output_->play(source->id(), source->clip, std::clamp(source->volume, 0.0f, 1.0f), true);
    return output_;
  }

 private:
  engine::Engine& engine_;
  bool begun_ = false;
  std::future<engine::Status> probe_;
  engine::render::SdlAudioOutput* output_ = nullptr;
};

// The SDL objects of one window run, torn down in reverse.
struct WindowSession {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;  // the renderer is SDL's software one
  std::shared_ptr<RenderShare> share;
  std::unique_ptr<FramePainter> painter;
  ~WindowSession() {
    painter.reset();
    if (share) share->offscreen.reset();
    share.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Paints on the session's renderer from now on; says which it is.
void attachPainter(WindowSession& session, engine::Engine& engine) {
  SDL_RendererInfo info{};
  session.software = false;
  if (SDL_GetRendererInfo(session.renderer, &info) == 0) {
    engine.log().info(std::string("Drawing with the ") + info.name + " renderer");
    session.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  session.painter = std::make_unique<FramePainter>(*session.renderer, session.share->pictures, engine.log());
  installWorldView(*session.painter, engine);
}

// Moves the window from the software renderer to OpenGL on the graphics
// hardware; stays on the software one when that fails.
void moveToHardware(WindowSession& session, engine::Engine& engine) {
  session.painter.reset();  // its textures belong to the old renderer
  SDL_DestroyRenderer(session.renderer);
  session.renderer = SDL_CreateRenderer(session.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!session.renderer) {
    engine.log().info(std::string("Staying with the software renderer: ") + SDL_GetError());
    session.renderer = SDL_CreateRenderer(session.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (session.renderer) attachPainter(session, engine);
}

class WindowLoop {
 public:
  WindowLoop(engine::Engine& engine, WindowSession& session, AudioStart& audio, OpenGlProbe& probe)
      : engine_(engine), session_(session), audioStart_(audio), probe_(probe) {}

  void run() {
    const double tickSeconds = 1.0 / engine::Clock::kTicksPerSecond;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = 0.0;  // wall time not yet turned into ticks
    while (!quit_ && !engine_.services().quitRequested) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) handle(event);
      if (quit_) break;
      const Uint64 now = SDL_GetPerformanceCounter();
      const double elapsed = std::min((now - last) / frequency, kMaxFrameSeconds);
      last = now;

      followAd(now, frequency);
      if (adShowing()) {
        // The game stands still behind the ad; it does not catch up after.
        behind = 0.0;
      } else {
        behind += elapsed;
        int ticks = 0;
        while (behind >= tickSeconds && ticks < kMaxTicksPerFrame && !adShowing() && !engine_.services().quitRequested) {
          readAxes(engine_.input());
          engine_.input().setPointer(pointerDown_ && !adShowing(), pointer_);
          engine_.tick();
          behind -= tickSeconds;
          ++ticks;
        }
        if (ticks == kMaxTicksPerFrame) behind = std::min(behind, tickSeconds);
      }
      if (!probed_) {
        if (std::optional<bool> hardware = probe_.poll()) {
          probed_ = true;
          if (*hardware) {
            moveToHardware(session_, engine_);
            if (!session_.renderer) {
              std::cerr << "rooster: cannot draw in the window (" << SDL_GetError() << ")\n";
              return;
            }
            dirty_ = true;
          }
        }
      }
      if (engine::render::SdlAudioOutput* audio = audioStart_.poll()) {
        if (adShowing() != audioPaused_) audio->pause(audioPaused_ = adShowing());
        audio->update();
      }
      draw();
      audioStart_.begin();  // after the first frame

      const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
      const double idle = tickSeconds - behind - spent;
      // Sleep until the next tick is due, rounding up: waking early would
      // only spin through empty frames.
      if (idle > 0.0) SDL_Delay(static_cast<Uint32>(std::ceil(idle * 1000.0)));
    }
  }

 private:
  bool adShowing() const { return engine_.services().ads->presenting().has_value(); }

  // Starts the countdown of a newly shown ad and ends it when time is up.
  void followAd(Uint64 now, double frequency) {
    auto& ads = *engine_.services().ads;
    const auto& shown = ads.presenting();
    if (!shown) {
      adSerial_.reset();
      return;
    }
    if (adSerial_ != shown->serial) {
      adSerial_ = shown->serial;
      adStart_ = now;
      if (ads.outcome() == engine::AdOutcome::Fail) {
        endAd(engine_, engine::AdOutcome::Fail);
        return followAd(now, frequency);
      }
    }
    adLeft_ = AdOverlay::kSeconds - (now - adStart_) / frequency;
    if (adLeft_ <= 0.0) endAd(engine_, engine::AdOutcome::Complete);
  }

  void draw() {
    if (minimized_) return;
    auto overlay = overlayFor(engine_, adLeft_);
    const AdOverlay* o = overlay ? &*overlay : nullptr;
    const uint64_t digest = session_.painter->digest(engine_.world(), o);
    if (!dirty_ && digest == shown_) return;
    // The software renderer draws into the window's surface; the painter
    // blends on it directly. Taken each frame: a resize replaces it.
    if (session_.software) session_.painter->ui().setTargetSurface(SDL_GetWindowSurface(session_.window));
    session_.painter->paint(engine_.world(), o);
    SDL_RenderPresent(session_.renderer);
    shown_ = digest;
    dirty_ = false;
  }

  // A window point in canvas space (the renderer may have more pixels than
  // the window has points).
  engine::Vec2 toCanvas(float windowX, float windowY) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(session_.window, &ww, &wh);
    SDL_GetRendererOutputSize(session_.renderer, &ow, &oh);
    if (ww <= 0 || wh <= 0) return engine::Vec2{-1.0f};
    engine::Vec2 pixel{windowX * ow / ww, windowY * oh / wh};
    return engine::Canvas::windowToCanvas(pixel, {static_cast<float>(ow), static_cast<float>(oh)});
  }

  void tapAt(engine::Vec2 canvasPoint) {
    if (adShowing()) {
      if (AdOverlay::hitsClose(canvasPoint)) endAd(engine_, engine::AdOutcome::Skip);
      return;
    }
    engine_.input().queueTapAt(canvasPoint);
  }

  void background(bool toBackground) {
    // The ad overlay is part of the window: showing it is no trip away.
    if (!adShowing()) engine_.setBackground(toBackground);
  }

  void handle(const SDL_Event& e) {
    if (auto away = backgroundChange(e, minimized_)) background(*away);
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            dirty_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_SHOWN: dirty_ = true; break;
          default: break;
        }
        break;

      case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events too; their copies as mouse clicks are dropped.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          pointer_ = toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          pointerDown_ = true;
          tapAt(pointer_);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) pointer_ = toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) pointerDown_ = false;
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The held controls follow the first finger.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(session_.window, &ww, &wh);
        engine::Vec2 at = toCanvas(e.tfinger.x * ww, e.tfinger.y * wh);
        if (e.type == SDL_FINGERDOWN) {
          if (!finger_) {
            finger_ = e.tfinger.fingerId;
            pointer_ = at;
            pointerDown_ = true;
          }
          tapAt(at);
        } else if (finger_ && *finger_ == e.tfinger.fingerId) {
          pointer_ = at;
          if (e.type == SDL_FINGERUP) {
            pointerDown_ = false;
            finger_.reset();
          }
        }
        break;
      }
      case SDL_KEYUP:
        if (!e.key.repeat && !adShowing()) {
          std::string name = keyName(e.key.keysym.sym);
          if (!name.empty()) engine_.input().queueKeyRelease(name);
        }
        break;
      default: break;
    }
  }

  engine::Engine& engine_;
  WindowSession& session_;
  AudioStart& audioStart_;
  OpenGlProbe& probe_;
  bool probed_ = false;
  bool quit_ = false;
  bool minimized_ = false;
  bool pointerDown_ = false;
  engine::Vec2 pointer_{0.0f};
  std::optional<SDL_FingerID> finger_;
  bool dirty_ = true;
  bool audioPaused_ = false;
  uint64_t shown_ = 0;
  std::optional<uint64_t> adSerial_;
  Uint64 adStart_ = 0;
  double adLeft_ = AdOverlay::kSeconds;
};

}  // namespace

int runWindow(engine::Engine& engine, const Options& options) {
  // A renderer named in the environment is used as it is. Otherwise the
  // window opens at once on SDL's software renderer, which the world view
  // is shaped for, while a child finds out whether OpenGL here is real; if
  // it is, the window moves to it (emulated OpenGL costs more than SDL's
  // own software renderer).
  const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  OpenGlProbe probe = driverChosen ? OpenGlProbe() : OpenGlProbe::ofThisGame();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "rooster: no display to open a window on (" << SDL_GetError()
              << "); run with --headless, and add --screenshot FILE to see a frame\n";
    return 1;
  }
  WindowSession session;
  session.window = SDL_CreateWindow("Rooster", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                    kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!session.window) {
    std::cerr << "rooster: no display to open a window on (" << SDL_GetError()
              << "); run with --headless, and add --screenshot FILE to see a frame\n";
    return 1;
  }
  if (driverChosen) {
    session.renderer = SDL_CreateRenderer(session.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  } else {
    // The software renderer's frame would otherwise reach the screen
    // through OpenGL, emulated or not yet known; the window system's own
    // image path is cheaper. A framebuffer choice set in the environment
    // still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!session.renderer) session.renderer = SDL_CreateRenderer(session.window, -1, SDL_RENDERER_SOFTWARE);
  if (!session.renderer) {
    std::cerr << "rooster: cannot draw in the window (" << SDL_GetError() << ")\n";
    return 1;
  }
  if (auto s = engine::render::initImageAndText(); !s) {
    std::cerr << "rooster: " << s.error() << "\n";
    return 1;
  }
  session.share = shareFor(engine);
  attachPainter(session, engine);

  // Everything the scene may touch when it wakes is in place before it opens.
  engine.services().network = std::make_unique<engine::SystemNetworkStatus>();
  engine.services().links = std::make_unique<engine::DesktopLinkOpener>();
  engine.services().ads->setAutoFinish(false);
  AudioStart audio(engine);

  if (auto s = startGame(engine, options); !s) {
    std::cerr << "rooster: " << s.error() << "\n";
    return 1;
  }

  WindowLoop(engine, session, audio, probe).run();

  if (!options.screenshot.empty()) {
    if (auto s = screenshotter(engine)(options.screenshot); !s) {
      std::cerr << "rooster: " << s.error() << "\n";
      return 1;
    }
  }
  return 0;
}

void prepareHeadless(engine::Engine& engine) {
  engine.services().ads->setAutoFinish(true);
}

ScriptRunner::Screenshot screenshotter(engine::Engine& engine) {
  return [share = shareFor(engine), &engine](const std::string& file) -> engine::Status {
    if (auto s = engine::render::initImageAndText(); !s) return Error{"screenshot " + file + ": " + s.error()};
    if (!share->offscreen) {
      auto frame = OffscreenFrame::make(share->pictures, engine.log());
      if (!frame) return Error{"screenshot " + file + ": " + frame.error()};
      share->offscreen = std::move(frame.value());
      installWorldView(share->offscreen->painter(), engine);
    }
    auto overlay = overlayFor(engine, AdOverlay::kSeconds);
    return share->offscreen->save(engine.world(), overlay ? &*overlay : nullptr, file);
  };
}

}  // namespace app
