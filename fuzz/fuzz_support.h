#pragma once
// What the fuzz targets share: a scratch folder per process, a quiet engine
// with every game kind registered, and input as text.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/kinds.h"
#include "engine/engine.h"
#include "engine/kinds.h"
#include "engine/scene/registry.h"
#include "world/kinds.h"

namespace fuzzing {

inline std::string_view asText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Removed when the process ends, crash or not is no matter: it is under /tmp.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("rooster-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch(), ignored);
    });
    return d;
  }();
  return dir;
}

inline std::string writeScratch(const std::string& name, std::string_view bytes) {
  auto path = scratch() / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

inline void registerKinds() {
  static bool done = [] {
    engine::registerEngineKinds(engine::Registry::global());
    game::registerCoreKinds(engine::Registry::global());
    game::registerWorldKinds(engine::Registry::global());
    return true;
  }();
  (void)done;
}

inline std::unique_ptr<engine::Engine> quietEngine(const std::string& assetDir = ROOSTER_SOURCE_DIR "/assets") {
  registerKinds();
  engine::Engine::Config config;
  config.echoLog = false;
  config.assetDir = assetDir;
  return std::make_unique<engine::Engine>(std::move(config));
}

}  // namespace fuzzing
