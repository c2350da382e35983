#include "engine/audio/audio_output.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/base/log.h"

namespace engine {

std::string AudioOutput::clipPath(const std::string& clip) const { return assetDir_ + "/sounds/" + clip + ".wav"; }

std::optional<double> AudioOutput::clipLength(const std::string& clip, Log& log) {
  auto it = lengths_.find(clip);
  if (it != lengths_.end()) return it->second;
  std::optional<double> len = wavLength(clipPath(clip));
  if (!len) log.error("Sound clip '" + clip + "' is missing (" + clipPath(clip) + "); it stays silent.");
  lengths_[clip] = len;
  return len;
}

std::optional<double> wavLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  auto u32 = [](const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; };
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVE", 4))
    return std::nullopt;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the size.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
    uint32_t size = u32(chunk + 4);
    if (!std::memcmp(chunk, "fmt ", 4)) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      byteRate = u32(fmt + 8);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (!std::memcmp(chunk, "data", 4)) {
      if (byteRate == 0) return std::nullopt;
      return static_cast<double>(size) / byteRate;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

}  // namespace engine
