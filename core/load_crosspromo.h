#pragma once
// The cross-promotion tile: every 3 s one of the promoted games of the
// registered data holder, picked at random, with its picture (or video),
// name and description; a tap opens that game's store page.
//
// Each picture download is tagged with its refresh, and only the newest
// refresh's picture is applied, so a slow old download never pairs one
// game's picture with another game's name and link.

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/services/http.h"
#include "engine/time/routine.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/video_player.h"

namespace game {

class LoadCrosspromo : public engine::Component {
 public:
  static void describe(engine::KindBuilder<LoadCrosspromo>& k);

  bool is_video = false;
  engine::Ref<engine::RawImage> game_image_container;
  engine::Ref<engine::RawImage> game_video_container;
  engine::Ref<engine::Label> game_name_text;
  engine::Ref<engine::Label> description_text;
  engine::Ref<engine::VideoPlayer> video;
  std::string link_prefix = "https://games.rooster-farm.example/store?id=";
  std::string curr_game_link;

  void SelectRandomPromos();
  void SetValues(const std::string& imgUrl, const std::string& videoUrl, const std::string& name,
                 const std::string& desc, const std::string& id);
  static std::string ConvURL(std::string url);
  void LoadVideo(const std::string& videoUrl);
  engine::Routine LoadImage(std::string imageUrl, uint64_t refresh);
  void OpenLink(const std::string& url);

  // Store identifiers are letters, digits, '.', '_' and '-' only.
  static bool validGameId(const std::string& id);
  static engine::HttpLimits pictureLimits();
  // Refreshes so far; the newest one's picture is the one shown.
  uint64_t refreshes() const { return refresh_; }

 protected:
  void start() override;

 private:
  void bindButton(engine::RawImage* container, bool& bound);

  uint64_t refresh_ = 0;
  bool imageButtonBound_ = false;
  bool videoButtonBound_ = false;
};

}  // namespace game
