/*
 * Parses the configuration text into a Record and keeps the current data for the tile. read() is
 * static and touches no holder, so a failed read leaves the data in place; only a later SetData
 * replaces it.
 */
#include "core/remote_data_handler.h"

#include <nlohmann/json.hpp>


namespace game {

using Json = nlohmann::json;

void RemoteDataHandler::wake() {
  if (RemoteDataHandler* first = instance.get(); first && first != this) {
    setEnabled(false);
    return;
  }
  instance = this;
}

// Replaces both values together, even with defaults: a record read from "{}" sets isVideoPromo to
// "false" and empties the list.
void RemoteDataHandler::SetData(Record newData) {
  isVideoPromo = std::move(newData.isVideoPromo);
  games = std::move(newData.games);
}

engine::Result<RemoteDataHandler::Record> RemoteDataHandler::read(const std::string& json,
                                                                  std::vector<std::string>& problems) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded()) return engine::Error{"CrosspromoSettings: not valid JSON"};
  if (!doc.is_object()) return engine::Error{std::string("CrosspromoSettings: expected a JSON object, found ") + doc.type_name()};
  Record record;
  // A missing key silently leaves `out` at its default, while a wrong kind also adds a problem.
  // The JSON boolean in {"isVideoPromo": true} is not a text, so it is reported and the record
  // keeps "false".
  auto text = [&](const Json& object, const char* key, const std::string& path, std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else problems.push_back("CrosspromoSettings: " + path + " should be a text, found " + it->type_name());
  };
  text(doc, "isVideoPromo", "isVideoPromo", record.isVideoPromo);
  if (auto it = doc.find("games"); it != doc.end()) {
    if (!it->is_array()) {
      problems.push_back(std::string("CrosspromoSettings: games should be a list, found ") + it->type_name());
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& g = (*it)[i];
        std::string path = "games[" + std::to_string(i) + "]";
        CrosspromoSettings game;
        if (!g.is_object()) {
          problems.push_back("CrosspromoSettings: " + path + " should be an object, found " + g.type_name());
        } else {
          text(g, "game_img", path + ".game_img", game.game_img);
          text(g, "game_video", path + ".game_video", game.game_video);
          text(g, "game_name", path + ".game_name", game.game_name);
          text(g, "game_id", path + ".game_id", game.game_id);
          text(g, "description", path + ".description", game.description);
        }
        // An entry that is not an object is still added, with default values, so list positions
        // match the indices named in the problems.
        record.games.push_back(std::move(game));
      }
    }
  }
  return record;
}

}  // namespace game
