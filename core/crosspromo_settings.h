#pragma once
// One promoted game of the cross-promotion tile, as the remote
// configuration gives it. A member the configuration lacks is empty.

#include <string>

namespace game {

struct CrosspromoSettings {
  std::string game_img;
  std::string game_video;
  std::string game_name;
  std::string game_id;
  std::string description;
};

}  // namespace game
