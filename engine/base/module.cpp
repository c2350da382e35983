/*
 * Finds modules next to the executable, loads them and checks their stamp before handing out their
 * table. Each refusal after a successful load closes the module again; success keeps it open.
 */
#include "engine/base/module.h"

#include <dlfcn.h>

#include <filesystem>

namespace engine {

Result<std::string> besideExecutable(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return Error{"cannot find " + file + ": the executable's folder is unknown (" + ec.message() + ")"};
  return (self.parent_path() / file).string();
}

Result<const void*> openModule(const std::string& path, const ModuleName& name) {
  const std::string what = name.what;
  // RTLD_NOW makes an unresolved symbol fail here instead of at a later call, and RTLD_LOCAL keeps
  // the module's symbols from resolving those of modules loaded later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return Error{"the " + what + " cannot be loaded (" + std::string(why ? why : path) + ")"};
  }
  using Entry = const void* (*)();
  auto call = reinterpret_cast<Entry>(dlsym(handle, name.entry));
  const void* table = call ? call() : nullptr;
  if (!table) {
    dlclose(handle);
    return Error{path + " is not the " + what + " (no " + name.entry + ")"};
  }
  // The version first: a table of another version may be too short for the layout.
  const int found = *static_cast<const int*>(table);
  // `found` is a copy because the table may be unmapped once dlclose returns, and the message
  // still needs the number.
  if (found != name.version) {
    dlclose(handle);
    return Error{path + " is a " + what + " of another build (version " + std::to_string(found) + ", expected " +
                 std::to_string(name.version) + ")"};
  }
  if (static_cast<const ModuleStamp*>(table)->layout != name.layout) {
    dlclose(handle);
    return Error{path + " is a " + what + " of another build (version " + std::to_string(found) +
                 ", but the types it passes are laid out otherwise)"};
  }
  // The handle is not closed, as the table points into the module.
  return table;
}

}  // namespace engine
