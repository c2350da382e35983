#include "engine/media/video.h"

#include <dlfcn.h>

#include <filesystem>

#include "engine/media/video_module.h"

namespace engine {

Result<std::string> videoModulePath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return Error{"the video module cannot be found: the executable's folder is unknown (" + ec.message() + ")"};
  return (self.parent_path() / kVideoModuleFile).string();
}

Result<const VideoModule*> loadVideoModule(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return Error{"the video module cannot be loaded (" + std::string(why ? why : path) + ")"};
  }
  using Entry = const VideoModule* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kVideoModuleEntry));
  const VideoModule* module = entry ? entry() : nullptr;
  if (!module || !module->decode) {
    dlclose(handle);
    return Error{path + " is not the video module (no " + kVideoModuleEntry + ")"};
  }
  if (module->version != kVideoModuleVersion) {
    const int version = module->version;
    dlclose(handle);
    return Error{path + " is a video module of another build (version " + std::to_string(version) + ", expected " +
                 std::to_string(kVideoModuleVersion) + ")"};
  }
  return module;
}

Result<VideoClip> decodeVideo(const std::string& bytes, const VideoLimits& limits, const CancelToken& cancel) {
  // Tried once a run: a module that is missing stays missing.
  static const Result<const VideoModule*> module = []() -> Result<const VideoModule*> {
    auto path = videoModulePath();
    if (!path) return Error{path.error()};
    return loadVideoModule(path.value());
  }();
  if (!module) return Error{module.error()};
  return module.value()->decode(bytes, limits, cancel);
}

}  // namespace engine
