/*
 * Works out how long a clip lasts from its WAV header and remembers the answer by clip name.
 * clipLength gets a checked path from clipPath, wavLength reads the file, and wavLengthOf parses
 * the bytes without touching the disk.
 */
#include "engine/audio/audio_output.h"

#include <cstdint>
#include <cstring>

#include "engine/base/data_file.h"
#include "engine/base/log.h"

namespace engine {

Result<std::string> AudioOutput::clipPath(const std::string& clip) const {
  return dataFilePath(assetDir_ + "/sounds", clip + ".wav");
}

std::optional<double> AudioOutput::clipLength(const std::string& clip, Log& log) {
  auto it = lengths_.find(clip);
  if (it != lengths_.end()) return it->second;
  auto path = clipPath(clip);
  std::optional<double> len = path ? wavLength(path.value()) : std::nullopt;
  if (!len)
    log.error("Sound clip '" + clip + "' is missing (" + (path ? path.value() : path.error()) + "); it stays silent.");
  // A failure is stored too, so a missing clip is reported once per output and its file is not
  // tried again.
  lengths_[clip] = len;
  return len;
}

std::optional<double> wavLength(const std::string& path) {
  auto bytes = readDataFile(path);
  if (!bytes) return std::nullopt;
  return wavLengthOf(bytes.value());
}

std::optional<double> wavLengthOf(std::string_view bytes) {
  auto u32 = [](const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; };
  auto at = [&](size_t offset) { return reinterpret_cast<const unsigned char*>(bytes.data()) + offset; };
  if (bytes.size() < 12 || std::memcmp(at(0), "RIFF", 4) || std::memcmp(at(8), "WAVE", 4)) return std::nullopt;
  uint32_t byteRate = 0;
  size_t pos = 12;
  // Walk the chunks: "fmt " gives the byte rate, "data" the size.
  for (int guard = 0; guard < 64; ++guard) {
    // pos never passes the end of the bytes, so this subtraction cannot wrap around.
    if (bytes.size() - pos < 8) return std::nullopt;
    const unsigned char* chunk = at(pos);
    uint64_t size = u32(chunk + 4);
    pos += 8;
    if (!std::memcmp(chunk, "fmt ", 4)) {
      if (size < 16 || bytes.size() - pos < 16) return std::nullopt;
      byteRate = u32(at(pos) + 8);
    } else if (!std::memcmp(chunk, "data", 4)) {
      if (byteRate == 0) return std::nullopt;
      // For example, 176400 data bytes at 88200 bytes per second last 2 s.
      return static_cast<double>(size) / byteRate;
    }
    // Chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at 26. The
    // 64-bit sum cannot overflow with a 32-bit size.
    uint64_t next = pos + size + (size & 1);
    if (next > bytes.size()) return std::nullopt;
    pos = static_cast<size_t>(next);
  }
  return std::nullopt;
}

}  // namespace engine
