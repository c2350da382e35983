#pragma once
// Plays a video clip from a web address into a raw image: the clip is
// downloaded and decoded on a worker, then shown frame by frame in real
// time, looping, without sound. A new address replaces the clip and starts
// from its first frame.

#include <memory>
#include <string>

#include "engine/base/result.h"
#include "engine/media/video.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/services/background.h"
#include "engine/services/http.h"
#include "engine/ui/raw_image.h"

namespace engine {

class VideoPlayer : public Component {
 public:
  static void describe(KindBuilder<VideoPlayer>& k);

  Ref<RawImage> target;

  void play(const std::string& url);
  const std::string& url() const { return url_; }
  bool loading() const { return loading_.valid(); }
  bool playing() const { return clip_ != nullptr; }
  int frameShown() const { return shown_; }
  int frameCount() const { return clip_ ? static_cast<int>(clip_->frames.size()) : 0; }

  static HttpLimits downloadLimits();

 protected:
  void frameStep() override;
  void onDestroyed() override { loading_.cancel(); }

 private:
  std::string url_;
  Task<Result<VideoClip>> loading_;
  std::shared_ptr<const VideoClip> clip_;
  int64_t startedAt_ = 0;  // real time units
  int shown_ = -1;
};

}  // namespace engine
