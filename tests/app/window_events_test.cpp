// Which window events count as going to and returning from the background.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/window.h"

namespace {

// Window events share one type and differ in window.event, whereas the application events built
// below are told apart by the type itself.
SDL_Event windowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(WindowEventsTest, OnlyMinimisingAndTheSystemsEventsAreTrips) {
  // `minimized` is the window's state before the event. `want` is true for going to the
  // background, false for coming back and nullopt for no change.
  struct Case {
    const char* name;
    SDL_Event event;
    bool minimized;
    std::optional<bool> want;
  };
  // RESTORED appears twice because the event alone does not decide: with minimized true it is a
  // return, with false it merely ends a maximised state. Losing focus leaves the game in the
  // foreground.
  const Case cases[] = {
      {"focus lost: a click into another window", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, std::nullopt},
      {"focus gained: clicked back", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, std::nullopt},
      {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), false, true},
      {"restored from minimised", windowEvent(SDL_WINDOWEVENT_RESTORED), true, false},
      {"restored from maximised", windowEvent(SDL_WINDOWEVENT_RESTORED), false, std::nullopt},
      {"maximised from minimised", windowEvent(SDL_WINDOWEVENT_MAXIMIZED), true, false},
      {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), false, std::nullopt},
      {"the system sends the game away", appEvent(SDL_APP_WILLENTERBACKGROUND), false, true},
      {"the system brings it back", appEvent(SDL_APP_DIDENTERFOREGROUND), false, false},
      {"a key", appEvent(SDL_KEYDOWN), false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::backgroundChange(c.event, c.minimized), c.want);
  }
}

}  // namespace
