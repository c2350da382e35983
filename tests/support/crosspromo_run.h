#pragma once
// What the runs against a local configuration server share: a configuration
// of two promoted games whose pictures the same server serves, and the
// script lines that reach the start screen's menu with its tile.

#include <string>

#include "support/local_server.h"

namespace testing_support {

// Games "a" and "b", pictures at /a.png and /b.png, ids com.rooster.a and .b,
// as JSON text.
inline std::string twoGamesConfig(const LocalServer& server) {
  std::string games;
  for (std::string g : {"a", "b"}) {
    if (!games.empty()) games += ", ";
    games += R"({"game_img": ")" + server.url("/" + g + ".png") + R"(", "game_video": "", "game_name": "Game )" + g +
             R"(", "game_id": "com.rooster.)" + g + R"(", "description": "the )" + g + R"( game"})";
  }
  return R"({"CrosspromoSettings": {"isVideoPromo": "false", "games": [)" + games + "]}}";
}

// Past the consent and the intro cut-scene, one second into the menu.
inline const char* const kToStartScreen = R"(
pref Firsttimeshow 1
wait 3.5
expect scene StartScene
tap HideCutScene
expect active Crosspromo true
wait 1
)";

}  // namespace testing_support
