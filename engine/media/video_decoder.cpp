// The video module: decoding on the video libraries, behind one entry point.

#include "engine/media/video_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// A read position over bytes it does not own. `at` stays between 0 and the size, which the
// subtraction in readPacket relies on.
struct Reader {
  const std::string* bytes;
  size_t at = 0;
};

int readPacket(void* opaque, uint8_t* buf, int size) {
  auto* r = static_cast<Reader*>(opaque);
  size_t left = r->bytes->size() - r->at;
  if (left == 0) return AVERROR_EOF;
  size_t n = std::min(left, static_cast<size_t>(size));
  std::memcpy(buf, r->bytes->data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

int64_t seekPacket(void* opaque, int64_t offset, int whence) {
  auto* r = static_cast<Reader*>(opaque);
  int64_t size = static_cast<int64_t>(r->bytes->size());
  // AVSEEK_SIZE asks for the total size and must not move the position. AVSEEK_FORCE is a flag
  // added to whence, so it is masked off below. With 1000 bytes, SEEK_END and offset -8 give 992;
  // 1000 itself is allowed, and the next read reports the end.
  if (whence == AVSEEK_SIZE) return size;
  int64_t base = (whence & ~AVSEEK_FORCE) == SEEK_CUR ? static_cast<int64_t>(r->at) : (whence & ~AVSEEK_FORCE) == SEEK_END ? size : 0;
  int64_t to = base + offset;
  if (to < 0 || to > size) return AVERROR(EINVAL);
  r->at = static_cast<size_t>(to);
  return to;
}

// Nested opens (playlists, references to other files) are refused.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Owns the FFmpeg objects of one decode, so an early return frees what exists by then; the free
// functions accept null. The format context goes before io, which it reads through, and leaves io
// alone because of AVFMT_FLAG_CUSTOM_IO. The buffer is freed through io->buffer, since FFmpeg may
// have replaced the one first given.
struct Closer {
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scale = nullptr;
  ~Closer() {
    sws_freeContext(scale);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

// Opens the clip through the Reader, picks its best video stream, then feeds packets to the
// decoder while `take` collects scaled frames. The Reader is declared before the Closer and so
// outlives the io context that points at it.
Result<VideoClip> decode(const std::string& bytes, const VideoLimits& limits, const CancelToken& cancel) {
  if (bytes.empty()) return Error{"the video is empty"};
  Reader reader{&bytes};
  Closer c;
  constexpr int kBuffer = 1 << 15;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
  if (!buffer) return Error{"out of memory"};
  c.io = avio_alloc_context(buffer, kBuffer, 0, &reader, readPacket, nullptr, seekPacket);
  if (!c.io) {
    // No context owns the buffer yet, so the Closer cannot free it.
    av_free(buffer);
    return Error{"out of memory"};
  }
  c.format = avformat_alloc_context();
  if (!c.format) return Error{"out of memory"};
  c.format->pb = c.io;
  c.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  c.format->io_open = refuseOpen;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi", 0);
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  int rc = avformat_open_input(&c.format, nullptr, nullptr, &options);
  av_dict_free(&options);
  if (rc < 0) {
    c.format = nullptr;  // freed by the failed open
    return Error{"not a video clip we play (" + avError(rc) + ")"};
  }
  if ((rc = avformat_find_stream_info(c.format, nullptr)) < 0) return Error{"the video could not be read (" + avError(rc) + ")"};
  const AVCodec* decoder = nullptr;
  int stream = av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream < 0 || !decoder) return Error{"the clip holds no video we can decode"};
  AVStream* st = c.format->streams[stream];
  c.codec = avcodec_alloc_context3(decoder);
  if (!c.codec || avcodec_parameters_to_context(c.codec, st->codecpar) < 0) return Error{"the video decoder could not be set up"};
  if ((rc = avcodec_open2(c.codec, decoder, nullptr)) < 0) return Error{"the video decoder could not be opened (" + avError(rc) + ")"};
  if (c.codec->width <= 0 || c.codec->height <= 0 || c.codec->width > 8192 || c.codec->height > 8192)
    return Error{"the video's frame size is out of range"};

  VideoClip clip;
  // 1280 x 720 with maxSide 320 gives scale 0.25 and 320 x 180. The 1.0 keeps small clips from
  // being enlarged, and the floor of 1 below keeps a very thin one from losing a side.
  double scale = std::min(1.0, double(limits.maxSide) / std::max(c.codec->width, c.codec->height));
  clip.width = std::max(1, int(c.codec->width * scale));
  clip.height = std::max(1, int(c.codec->height * scale));
  AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
  // A rate of 25/1 gives 0.04 seconds; with no usable rate the default in VideoClip stays.
  if (rate.num > 0 && rate.den > 0) clip.frameSeconds = std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 120.0, 1.0);

  c.frame = av_frame_alloc();
  c.packet = av_packet_alloc();
  if (!c.frame || !c.packet) return Error{"out of memory"};
  // Empties the decoder of the frames it has ready. A negative code ends the loop as success, be
  // it a need for more input, the end or a decoding error, so frames already gathered are kept.
  // Only a failed conversion is an error.
  auto take = [&]() -> Status {
    while ((rc = avcodec_receive_frame(c.codec, c.frame)) >= 0) {
      if (int(clip.frames.size()) >= limits.maxFrames) return success();
      c.scale = sws_getCachedContext(c.scale, c.frame->width, c.frame->height, AVPixelFormat(c.frame->format), clip.width,
                                     clip.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      if (!c.scale) return Error{"the video's frames could not be converted"};
      std::vector<uint8_t> pixels(size_t(clip.width) * clip.height * 4);
      uint8_t* dst[1] = {pixels.data()};
      int dstStride[1] = {clip.width * 4};
      sws_scale(c.scale, c.frame->data, c.frame->linesize, 0, c.frame->height, dst, dstStride);
      clip.frames.push_back(std::move(pixels));
      av_frame_unref(c.frame);
    }
    return success();
  };
  while (int(clip.frames.size()) < limits.maxFrames && !cancel.cancelled() && av_read_frame(c.format, c.packet) >= 0) {
    if (c.packet->stream_index == stream) {
      // `take` overwrites rc, so a packet the decoder rejects is passed over rather than ending
      // the clip.
      rc = avcodec_send_packet(c.codec, c.packet);
      if (auto s = take(); !s) {
        av_packet_unref(c.packet);
        return s.error().empty() ? Error{"decode failed"} : Error{s.error()};
      }
    }
    av_packet_unref(c.packet);
  }
  // The null packet makes the decoder release frames it held back for reordering; `take` still
  // stops at maxFrames.
  avcodec_send_packet(c.codec, nullptr);  // drain
  if (auto s = take(); !s) return Error{s.error()};
  // The loop ends quietly on a cancel, so it is told apart here and a cancelled clip is not
  // returned in part.
  if (cancel.cancelled()) return Error{"cancelled"};
  if (clip.frames.empty()) return Error{"the video holds no frame"};
  return clip;
}

}  // namespace

}  // namespace engine

extern "C" __attribute__((visibility("default"))) const void* rooster_video_module() {
  // Static, so the returned pointer stays good after the call.
  static const engine::VideoModule module{engine::kVideoModule.stamp(), &engine::decode};
  return &module;
}
