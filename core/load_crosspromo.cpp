/*
 * Refreshes the tile on a timer. Each pick takes one game from the registered RemoteDataHandler
 * and passes it to SetValues, which writes the texts and the link at once and hands the media to
 * the video player or to a LoadImage routine. The picture therefore arrives some frames after the
 * name, and refresh_ ties the two together. A tap goes through the listener added by bindButton to
 * OpenLink, using the link stored last.
 */
#include "core/load_crosspromo.h"

#include <cctype>

#include "core/remote_data_handler.h"
#include "engine/engine.h"
#include "engine/media/picture.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"

namespace game {

using engine::Engine;

void LoadCrosspromo::describe(engine::KindBuilder<LoadCrosspromo>& k) {
  k.field("game_image_container", &LoadCrosspromo::game_image_container)
      .field("game_video_container", &LoadCrosspromo::game_video_container)
      .field("game_name_text", &LoadCrosspromo::game_name_text)
      .field("description_text", &LoadCrosspromo::description_text)
      .field("video", &LoadCrosspromo::video);
  // start() schedules the repeats by this same text, so the two strings must change together.
  k.method("SelectRandomPromos", &LoadCrosspromo::SelectRandomPromos);
}

void LoadCrosspromo::start() {
  SelectRandomPromos();
  scheduleRepeating("SelectRandomPromos", 3.0, 3.0);
}

namespace {
// "true" or "false", letter case and surrounding blanks ignored.
bool readBoolText(const std::string& text, bool& out) {
  // The word is what remains between b and e: " True\n" gives b = 1 and e = 5, so "true". Text of
  // blanks only ends with b == e and is refused as an empty word. The casts to unsigned char
  // matter because the character functions are undefined for negative values.
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  std::string word;
  for (size_t i = b; i < e; ++i) word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  // On refusal `out` keeps its old value, so the caller must look at the result first.
  if (word != "true" && word != "false") return false;
  out = word == "true";
  return true;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, as an empty text is found at every position and the
  // loop would not end.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}
}  // namespace

void LoadCrosspromo::SelectRandomPromos() {
  RemoteDataHandler* holder = RemoteDataHandler::instance.get();
  // With no holder or no games the tile stays as it is, and the next repeat tries again 3 s later.
  if (!holder || holder->games.empty()) return;
  bool video = false;
  if (!readBoolText(holder->isVideoPromo, video)) return;
  is_video = video;
  int32_t count = static_cast<int32_t>(std::min<size_t>(holder->games.size(), INT32_MAX));
  // Copied: SetValues may run code that replaces the holder's list.
  CrosspromoSettings game = holder->games[static_cast<size_t>(Engine::current().random().range(0, count))];
  SetValues(game.game_img, game.game_video, game.game_name, game.description, game.game_id);
}

// The id is appended to link_prefix without escaping, so characters with a meaning in a URL have
// to be refused: "farm.game-2" passes, "a&b" and "a b" do not.
bool LoadCrosspromo::validGameId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

void LoadCrosspromo::SetValues(const std::string& imgUrl, const std::string& videoUrl, const std::string& name,
                               const std::string& desc, const std::string& id) {
  // Counted up before anything else, and for videos and games without a picture too, so that a
  // download still running for the previous game finds a different number and drops its result.
  ++refresh_;
  if (validGameId(id)) {
    curr_game_link = link_prefix + id;
  } else {
    // Without this the tile would show the new game's name but still open the previous game's
    // page.
    curr_game_link.clear();
    Engine::current().log().error("Cross-promotion: refused the game id \"" + id +
                                  "\" (letters, digits, '.', '_' and '-' only); the tile opens no link");
  }
  if (is_video) {
    if (!videoUrl.empty()) LoadVideo(ConvURL(videoUrl));
  } else if (!imgUrl.empty()) {
    startRoutine(LoadImage(ConvURL(imgUrl), refresh_));
  }
  engine::RawImage* videoTile = game_video_container.get();
  engine::RawImage* imageTile = game_image_container.get();
  if (is_video) bindButton(videoTile, videoButtonBound_);
  else bindButton(imageTile, imageButtonBound_);
  if (videoTile) videoTile->object().setActive(is_video);
  if (imageTile) imageTile->object().setActive(!is_video);
  if (auto* label = game_name_text.get()) label->text = name;
  if (auto* label = description_text.get()) label->text = desc;
}

// SetValues calls this at each refresh. The flag keeps it to one listener per container; otherwise
// every refresh would add another, and one tap would open the link several times. A container
// without a button leaves the flag false, so the next refresh looks again.
void LoadCrosspromo::bindButton(engine::RawImage* container, bool& bound) {
  if (bound || !container) return;
  auto* button = container->object().getComponent<engine::Button>();
  if (!button) return;
  bound = true;
  // Reads the link at the moment of the tap: the page of the game shown then.
  engine::Ref<LoadCrosspromo> self(this);
  // The listener holds a Ref and not `this`, because the button can outlive this component; a tap
  // after that does nothing.
  button->addListener([self] {
    if (LoadCrosspromo* me = self.get()) me->OpenLink(me->curr_game_link);
  });
}

// Replaces both texts wherever they stand, not just in the host or the query: "www/p?dl=0" becomes
// "dl/p?dl=1".
std::string LoadCrosspromo::ConvURL(std::string url) {
  replaceAll(url, "dl=0", "dl=1");
  replaceAll(url, "www", "dl");
  return url;
}

void LoadCrosspromo::LoadVideo(const std::string& videoUrl) {
  if (auto* player = video.get()) player->play(videoUrl);
}

engine::HttpLimits LoadCrosspromo::pictureLimits() {
  engine::HttpLimits l;
  // 4 x 1,048,576 = 4,194,304 bytes; the other limits keep their defaults.
  l.maxBytes = 4u << 20;
  return l;
}

// Both parameters are taken by value because the routine runs on after SetValues returns, when a
// reference to the converted URL would dangle. The worker's function likewise copies the URL and
// touches no member, so it does not depend on this component staying alive.
engine::Routine LoadCrosspromo::LoadImage(std::string imageUrl, uint64_t refresh) {
  auto task = Engine::current().services().workers->run(
      [imageUrl](const engine::CancelToken& cancel) -> engine::Result<engine::DecodedPicture> {
        auto got = engine::httpGet(imageUrl, pictureLimits(), cancel);
        if (!got) return engine::Error{got.error()};
        auto picture = engine::decodePicture(got->body);
        if (!picture) return engine::Error{imageUrl + ": " + picture.error()};
        return picture;
      });
  // The request is released however the routine ends, also when cut short.
  struct Release {
    // A reference is enough: `release` is declared after `task`, so it is destroyed first.
    decltype(task)& t;
    ~Release() { t.cancel(); }
  } release{task};
  while (!task.done()) co_await engine::nextFrame();
  auto& result = task.value();
  if (!result) {
    Engine::current().log().error("Error loading image: " + result.error());
    co_return;
  }
  if (refresh != refresh_) co_return;  // a newer refresh has taken over
  if (auto* tile = game_image_container.get())
    tile->setTexture(result->width, result->height, std::move(result->pixels));
}

void LoadCrosspromo::OpenLink(const std::string& url) {
  // An empty link is what SetValues leaves behind for a refused game id.
  if (url.empty()) return;
  engine::openLink(object().world(), url);
}

}  // namespace game
