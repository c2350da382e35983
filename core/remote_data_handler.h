#pragma once
// Holds the cross-promotion data for the tile. The first holder to wake
// registers itself; a later one, while the first lives, switches itself off
// and stays out of the way.

#include <string>
#include <vector>

#include "core/crosspromo_settings.h"
#include "engine/base/result.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class RemoteDataHandler : public engine::Component {
 public:
  // The shape the remote value "CrosspromoSettings" is read into.
  struct Record {
    std::string isVideoPromo = "false";
    std::vector<CrosspromoSettings> games;
  };

  static inline engine::Ref<RemoteDataHandler> instance;
  std::string isVideoPromo = "false";
  std::vector<CrosspromoSettings> games;

  // Takes over both values of `newData`.
  void SetData(Record newData);

  // Reads the value's JSON text. Only text that is not a JSON object fails;
  // a member of another kind than expected counts as missing and is named
  // in `problems`.
  static engine::Result<Record> read(const std::string& json, std::vector<std::string>& problems);

 protected:
  void wake() override;
};

}  // namespace game
