/*
 * Runs one download and decode job at a time and turns its clip into texture updates. play starts
 * the job and drops the old clip; frameStep later collects the result, stamps the start time and
 * picks the picture from the time elapsed since.
 */
#include "engine/ui/video_player.h"

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/services/services.h"

namespace engine {

void VideoPlayer::describe(KindBuilder<VideoPlayer>& k) { k.field("target", &VideoPlayer::target); }

HttpLimits VideoPlayer::downloadLimits() {
  HttpLimits l;
  l.maxBytes = 8u << 20;
  l.totalTimeoutMs = 30000;
  return l;
}

void VideoPlayer::play(const std::string& url) {
  loading_.cancel();
  clip_.reset();
  shown_ = -1;
  url_ = url;
  // The job captures the address by value and touches no member, so it does not depend on this
  // component while the worker runs.
  loading_ = object().world().use<Services>().workers->run([url](const CancelToken& cancel) -> Result<VideoClip> {
    auto got = httpGet(url, downloadLimits(), cancel);
    if (!got) return Error{got.error()};
    auto clip = decodeVideo(got->body, VideoLimits{}, cancel);
    if (!clip) return Error{url + ": " + clip.error()};
    return clip;
  });
}

void VideoPlayer::frameStep() {
  World& world = object().world();
  if (loading_.done()) {
    auto result = std::move(loading_.value());
    loading_ = {};
    if (!result) {
      world.log().error("Error loading video: " + result.error());
    } else {
      clip_ = std::make_shared<const VideoClip>(std::move(result.value()));
      startedAt_ = world.clock().unscaledUnits();
    }
  }
  RawImage* image = target.get();
  if (!clip_ || !image) return;
  double elapsed = Clock::toSeconds(world.clock().unscaledUnits() - startedAt_);
  // The picture follows elapsed time, not a counter, so slow frames skip pictures instead of
  // slowing the clip. With 0.1 s per picture and 20 pictures, 2.55 s gives 25, and 25 % 20 shows
  // picture 5.
  int index = static_cast<int>(static_cast<int64_t>(elapsed / clip_->frameSeconds) % static_cast<int64_t>(clip_->frames.size()));
  if (index == shown_) return;
  shown_ = index;
  image->setTexture(clip_->width, clip_->height, clip_->frames[index]);
}

}  // namespace engine
